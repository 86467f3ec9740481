#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// On the animated characters of the intro cut-scene: their clip tells the cut-scene when to
// walk on to the right wall.
class AnimatorScript : public qv::Behaviour {
  public:
    void GoToNextWall();

    static void describe(qv::TypeBuilder<AnimatorScript>& t);
};

}  // namespace game

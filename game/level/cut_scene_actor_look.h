#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class game_starter;

// Dresses the cut-scene's actor as the fighter the player chose: when it wakes, its figure
// takes the look of the model of the player template the level start will spawn.
class cut_scene_actor_look : public qv::Behaviour {
  public:
    qv::Ref<game_starter> starter;

    void awake() override;

    static void describe(qv::TypeBuilder<cut_scene_actor_look>& t);
};

}  // namespace game

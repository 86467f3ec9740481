#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace qv {
class Collider;
}  // namespace qv

namespace game {

// A trigger volume that removes whatever falls into it, and may reload the level when the
// player or an enemy is lost that way.
class KillBox : public qv::Behaviour {
  public:
    bool RestartOnPlayerKill = false;
    bool RestartOnEnemyKill = false;

    void onTriggerEnter(qv::Collider& other) override;

    static void describe(qv::TypeBuilder<KillBox>& t);

  private:
    // Fades the menu manager's overlay out over 0.7 s, when there is one, then reloads.
    qv::Routine restartLevel();
};

}  // namespace game

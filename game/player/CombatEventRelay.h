#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

class PlayerCombat;

// On the fighter's model, next to its UnitAnimator: passes the magic kick's and the grab's
// animation events on to the PlayerCombat of the unit (an event reaches only the components
// of the animator's own object).
class CombatEventRelay : public qv::Behaviour {
  public:
    void Call_DOAttack();
    void Set_Enemy_POs_Magic_Kick();
    void Set_Enemy_Pose_For_Magic_Kick();
    void Make_Enemy_Idle_If_Not_Attacked();
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER();

    static void describe(qv::TypeBuilder<CombatEventRelay>& t);

  private:
    PlayerCombat* combat() const;
};

}  // namespace game

/*
 * Hands five calls received on the fighter's model to the PlayerCombat found above it, and drops a
 * call when there is none. The lookup is done afresh per call, so the relay keeps no pointer of
 * its own.
 */
#include "game/player/CombatEventRelay.h"

#include "engine/core/game_object.h"
#include "game/player/PlayerCombat.h"

namespace game {

// Null when no PlayerCombat is found, which the forwarders below test before use.
PlayerCombat* CombatEventRelay::combat() const {
    return getComponentInParent<PlayerCombat>();
}

// PlayerCombat's version is a coroutine and has to be started. It is started on the PlayerCombat,
// not on this relay, so the stopAllCoroutines in its Death can end it.
void CombatEventRelay::Call_DOAttack() {
    if (PlayerCombat* c = combat()) c->startCoroutine(c->Call_DOAttack());
}

void CombatEventRelay::Set_Enemy_POs_Magic_Kick() {
    if (PlayerCombat* c = combat()) c->Set_Enemy_POs_Magic_Kick();
}

void CombatEventRelay::Set_Enemy_Pose_For_Magic_Kick() {
    if (PlayerCombat* c = combat()) c->Set_Enemy_Pose_For_Magic_Kick();
}

void CombatEventRelay::Make_Enemy_Idle_If_Not_Attacked() {
    if (PlayerCombat* c = combat()) c->Make_Enemy_Idle_If_Not_Attacked();
}

void CombatEventRelay::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
    if (PlayerCombat* c = combat()) c->Check_For_Grab_Make_Idle_ENEMY_PLAYER();
}

void CombatEventRelay::describe(qv::TypeBuilder<CombatEventRelay>& t) {
    t.base<qv::Behaviour>();
    t.method("Call_DOAttack", &CombatEventRelay::Call_DOAttack)
        .method("Set_Enemy_POs_Magic_Kick", &CombatEventRelay::Set_Enemy_POs_Magic_Kick)
        .method("Set_Enemy_Pose_For_Magic_Kick", &CombatEventRelay::Set_Enemy_Pose_For_Magic_Kick)
        .method("Make_Enemy_Idle_If_Not_Attacked",
                &CombatEventRelay::Make_Enemy_Idle_If_Not_Attacked)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER",
                &CombatEventRelay::Check_For_Grab_Make_Idle_ENEMY_PLAYER);
}

}  // namespace game

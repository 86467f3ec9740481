/*
 * Sends "Ready" by name to the animator's own object when a state with NotifyAnimatorOnFinish set
 * is left; other states send nothing.
 */
#include "game/units/StateMachineFunctions.h"

#include "engine/anim/animator.h"

namespace game {

void StateMachineFunctions::onStateExit(qv::Animator& animator, const qv::AnimatorStateInfo&) {
    if (NotifyAnimatorOnFinish) animator.gameObject()->sendMessage("Ready");
}

void StateMachineFunctions::describe(qv::TypeBuilder<StateMachineFunctions>& t) {
    t.field("NotifyAnimatorOnFinish", &StateMachineFunctions::NotifyAnimatorOnFinish);
}

}  // namespace game

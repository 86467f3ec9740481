#pragma once
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// Placed on animator states: leaving a flagged state tells the model's UnitAnimator that the
// unit is ready again.
class StateMachineFunctions : public qv::StateMachineBehaviour {
  public:
    bool NotifyAnimatorOnFinish = false;

    void onStateExit(qv::Animator& animator, const qv::AnimatorStateInfo& info) override;

    static void describe(qv::TypeBuilder<StateMachineFunctions>& t);
};

}  // namespace game

#include "game/units/units_types.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/register.h"
#include "game/units/AnimatorScript.h"
#include "game/units/HealthSystem.h"
#include "game/units/StateMachineFunctions.h"
#include "game/units/TrainingDummy.h"
#include "game/units/UIHUDHealthBar.h"
#include "game/units/UnitAnimator.h"

namespace game {

void registerUnitsTypes() {
    auto& reg = qv::types();
    if (reg.of<HealthSystem>()) return;
    reg.addComponent<HealthSystem>("HealthSystem");
    reg.addComponent<UIHUDHealthBar>("UIHUDHealthBar");
    reg.addComponent<UnitAnimator>("UnitAnimator");
    reg.addComponent<AnimatorScript>("AnimatorScript");
    qv::StateBehaviourTypes::add<StateMachineFunctions>("StateMachineFunctions");
    reg.addComponent<TrainingDummy>("TrainingDummy");
}

}  // namespace game

/*
 * Enters the unit components, one state-machine behaviour and two enums into the engine's type
 * registries under fixed text names. StateMachineFunctions goes through a registry of its own,
 * apart from the components.
 */
#include "game/units/units_types.h"

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/register.h"
#include "game/units/AnimatorScript.h"
#include "game/units/ENEMYTACTIC.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "game/units/RANGE.h"
#include "game/units/StateMachineFunctions.h"
#include "game/units/TrainingDummy.h"
#include "game/units/UIHUDHealthBar.h"
#include "game/units/UnitAnimator.h"

namespace game {

void registerUnitsTypes() {
    auto& reg = qv::types();
    // HealthSystem is the first type added below, so finding it means an earlier call has been
    // here; it stands for the whole list.
    if (reg.of<HealthSystem>()) return;
    reg.addComponent<HealthSystem>("HealthSystem");
    reg.addComponent<UIHUDHealthBar>("UIHUDHealthBar");
    reg.addComponent<UnitAnimator>("UnitAnimator");
    reg.addComponent<AnimatorScript>("AnimatorScript");
    qv::StateBehaviourTypes::add<StateMachineFunctions>("StateMachineFunctions");
    reg.addComponent<TrainingDummy>("TrainingDummy");
    // Names and numbers are paired by hand here, so a change to the enum has to be repeated in
    // this list.
    reg.addEnum<ENEMYTACTIC>("ENEMYTACTIC", {{"ENGAGE", 0},
                                             {"KEEPCLOSEDISTANCE", 1},
                                             {"KEEPMEDIUMDISTANCE", 2},
                                             {"KEEPFARDISTANCE", 3},
                                             {"STANDSTILL", 4}});
    reg.addEnum<RANGE>(
        "RANGE",
        {{"ATTACKRANGE", 0}, {"CLOSERANGE", 1}, {"MIDRANGE", 2}, {"FARRANGE", 3}, {"MOVEBACK", 4}});
    reg.addComponent<EnemyAI>("EnemyAI");
}

}  // namespace game

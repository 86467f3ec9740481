#include "game/units/units_types.h"

#include "engine/core/register.h"
#include "game/units/HealthSystem.h"
#include "game/units/UIHUDHealthBar.h"

namespace game {

void registerUnitsTypes() {
    auto& reg = qv::types();
    if (reg.of<HealthSystem>()) return;
    reg.addComponent<HealthSystem>("HealthSystem");
    reg.addComponent<UIHUDHealthBar>("UIHUDHealthBar");
}

}  // namespace game

#include "game/level/level_types.h"

#include "engine/core/register.h"
#include "game/level/GameManager1.h"
#include "game/level/LevelData.h"

namespace game {

void registerLevelTypes() {
    auto& reg = qv::types();
    if (reg.of<GameManager1>()) return;
    reg.addRecord<LevelData>("LevelData");
    reg.addComponent<GameManager1>("GameManager1");
}

}  // namespace game

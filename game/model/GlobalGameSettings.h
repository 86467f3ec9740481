#pragma once
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/reflection.h"
#include "game/model/LevelData.h"

namespace game {

// What the shipped menu set's level and character selection screens share.
class GlobalGameSettings {
  public:
    inline static qv::ClassWide<qv::TemplateRef> Player1Prefab;
    inline static qv::ClassWide<std::vector<game::LevelData>> LevelData;
    inline static qv::ClassWide<int> currentLevelId{0};
};

}  // namespace game

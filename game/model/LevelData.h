#pragma once
#include <string>

#include "engine/core/reflection.h"

namespace game {

// One level of the shipped menu set's level selection.
struct LevelData {
    std::string levelTitle;
    qv::SpriteRef levelSprite;
    std::string sceneToLoad;
    int levelId = 0;

    static void describe(qv::TypeBuilder<LevelData>& t);
};

}  // namespace game

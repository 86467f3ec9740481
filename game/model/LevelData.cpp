/*
 * Describes a level entry's title, sprite, scene and id by name for the reflection registry.
 */
#include "game/model/LevelData.h"

namespace game {

void LevelData::describe(qv::TypeBuilder<LevelData>& t) {
    t.field("levelTitle", &LevelData::levelTitle)
        .field("levelSprite", &LevelData::levelSprite)
        .field("sceneToLoad", &LevelData::sceneToLoad)
        .field("levelId", &LevelData::levelId);
}

}  // namespace game

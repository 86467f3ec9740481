/*
 * Picks one of two bots when constructed, from the scene the run starts in, and passes each later
 * call to it; exactly one optional is filled.
 */
#include "app/headless/scene_bot.h"

#include "game/menus/main_menu_1.h"

namespace app {

SceneBot::SceneBot(qv::Runtime& rt, const std::string& scene) {
    if (scene == game::main_menu_1::kLevelScene)
        level_.emplace(rt);
    else
        menu_.emplace(rt);
}

void SceneBot::act() {
    if (level_) level_->act();
    if (menu_) menu_->act();
}

bool SceneBot::finished() const {
    return level_ ? level_->finished() : menu_->finished();
}

std::string SceneBot::summary() const {
    return level_ ? level_->summary() : menu_->summary();
}

}  // namespace app

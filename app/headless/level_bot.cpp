/*
 * Plays one level from the start panel to the result. It looks at the scene anew on each call: the
 * result comes first, then the opening tap, then the fight, so fighting stops once the level has
 * ended.
 */
#include "app/headless/level_bot.h"

#include "engine/core/runtime.h"
#include "game/level/IngameGui.h"
#include "game/level/game_starter.h"

namespace app {

namespace {

// The result panel shows this long before the run ends.
constexpr double kResultSeconds = 3.0;

game::IngameGui* hudOf(qv::Runtime& rt) {
    qv::GameObject* hud = rt.findWithTag("ingamegui");
    return hud ? hud->getComponent<game::IngameGui>() : nullptr;
}

}  // namespace

LevelBot::LevelBot(qv::Runtime& rt)
    : rt_(rt), summary_(LevelSummary::stored(rt)), hands_(rt), fighter_(rt, hands_) {}

void LevelBot::act() {
    hands_.nextFrame();
    game::IngameGui* hud = hudOf(rt_);
    if (hud && hud->game_ended_bool) {
        // Negative until the result is first seen, so the time is taken and held input let go just
        // once.
        if (resultAt_ < 0) {
            resultAt_ = rt_.time().unscaledTime;
            fighter_.letGo();
        }
        return;
    }
    if (!tapped_) {
        auto* starter = rt_.findObjectOfType<game::game_starter>();
        if (starter && starter->level_start_panel &&
            starter->level_start_panel->activeInHierarchy() &&
            hands_.tap(*starter->level_start_panel))
            tapped_ = true;
        // A tap that does not land is tried again next frame, and no fighting starts before it
        // does.
        return;
    }
    qv::GameObject* player = rt_.findWithTag("Player");
    if (!player) return fighter_.letGo();
    fighter_.act(*player);
}

bool LevelBot::finished() const {
    // Unscaled time keeps running while the game's own clock is stopped.
    return resultAt_ >= 0 && rt_.time().unscaledTime >= resultAt_ + kResultSeconds;
}

std::string LevelBot::summary() const {
    return "bot: " + summary_.text(rt_);
}

}  // namespace app

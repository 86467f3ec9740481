/*
 * Calls in an air strike on chosen levels: start looks for the current level number in levels and,
 * on a match, schedules call_in, which spawns the craft at this object's position and rotation.
 */
#include "game/level/air_strike_caller.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "game/model/game_data.h"

namespace game {

void air_strike_caller::start() {
    const int level = game_data::Instance().level_no;
    // An empty list matches no level, so no strike comes.
    if (std::find(levels.begin(), levels.end(), level) != levels.end()) invoke("call_in", delay);
}

void air_strike_caller::call_in() {
    qv::Assets::of(runtime()).instantiate(craft.name, transform()->position(),
                                          transform()->rotation());
}

void air_strike_caller::describe(qv::TypeBuilder<air_strike_caller>& t) {
    t.base<qv::Behaviour>();
    t.field("craft", &air_strike_caller::craft)
        .field("levels", &air_strike_caller::levels)
        .field("delay", &air_strike_caller::delay);
    t.method("call_in", &air_strike_caller::call_in);
}

}  // namespace game

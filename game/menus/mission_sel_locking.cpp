/*
 * Each time the component is enabled, it reads the stored level number and shows either the
 * unlocked or the locked object for each mission. Progress made while the menu was hidden is
 * picked up on the next enable.
 */
#include "game/menus/mission_sel_locking.h"

#include <algorithm>

#include "game/level/scene_switches.h"
#include "game/menus/level_unlock_count.h"
#include "game/model/game_data.h"

namespace game {

namespace {
constexpr size_t kMissions = 3;
}

void mission_sel_locking::onEnable() {
    levels_unlocked = game_data::Instance().get_level_no();
    // Both lists are indexed with the same i, so the shortest one sets the limit; surplus entries
    // stay untouched.
    const size_t missions = std::min({kMissions, mission_locked.size(), mission_unlocked.size()});
    for (size_t i = 0; i < missions; ++i) {
        // Integer division drops a part-finished mission: a quotient of 1 opens missions 0 and 1
        // and keeps 2 locked.
        const bool open = levels_unlocked / kLevelsInMission >= static_cast<int>(i);
        setActive(mission_unlocked[i], open);
        setActive(mission_locked[i], !open);
    }
}

void mission_sel_locking::describe(qv::TypeBuilder<mission_sel_locking>& t) {
    t.base<qv::Behaviour>();
    t.field("levels_unlocked", &mission_sel_locking::levels_unlocked)
        .field("mission_locked", &mission_sel_locking::mission_locked)
        .field("mission_unlocked", &mission_sel_locking::mission_unlocked);
}

}  // namespace game

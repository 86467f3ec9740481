/*
 * Fills the menu header once, in start, from the stored rank and progress, creating those values
 * first if there is no rank.
 */
#include "game/menus/header_panel.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/services/prefs.h"

namespace game {

void header_panel::start() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // The rank key alone decides for all three: once it exists, the other two are left as they
    // are.
    if (!prefs.hasKey("current_rank")) {
        prefs.setInt("current_rank", 1);
        prefs.setFloat("percentage", 0.25f);
        prefs.setInt("rank_value", 0);
    }
    if (player_rank) player_rank->text = std::to_string(prefs.getInt("current_rank"));
    if (rank_bar) rank_bar->setFillAmount(prefs.getFloat("percentage"));
}

void header_panel::describe(qv::TypeBuilder<header_panel>& t) {
    t.base<qv::Behaviour>();
    t.field("player_rank", &header_panel::player_rank).field("rank_bar", &header_panel::rank_bar);
}

}  // namespace game

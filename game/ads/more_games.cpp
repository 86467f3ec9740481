/*
 * Shows one panel at a time and advances a class-wide counter, so that the sequence carries on
 * across objects of the class.
 */
#include "game/ads/more_games.h"

#include "engine/core/game_object.h"

namespace game {

void more_games::showNext() {
    if (games_panels.empty()) return;
    // With three panels the counter goes 0, 1, 2, and 3 wraps to 0; this also catches a counter
    // left by a longer list.
    if (counter >= static_cast<int>(games_panels.size()) || counter < 0) counter = 0;
    for (auto& panel : games_panels)
        if (panel) panel->setActive(false);
    if (auto& shown = games_panels[static_cast<size_t>(counter.get())]) shown->setActive(true);
    counter = counter + 1;
}

void more_games::describe(qv::TypeBuilder<more_games>& t) {
    t.base<qv::Behaviour>();
    t.field("games_panels", &more_games::games_panels);
}

}  // namespace game

/*
 * Switches between two views so that opening one closes the other: each show method hides the
 * other view before it activates its own, and enabling the panel hides both. Only the show methods
 * play the click.
 */
#include "game/menus/level_selection_views.h"

#include "game/level/scene_switches.h"
#include "game/model/interface_sounds.h"

namespace game {

void level_selection_views::onEnable() {
    // Every visit starts on the full list.
    setActive(pages, false);
    setActive(maps, false);
}

void level_selection_views::show_pages() {
    setActive(maps, false);
    setActive(pages, true);
    playClick();
}

void level_selection_views::show_maps() {
    setActive(pages, false);
    setActive(maps, true);
    playClick();
}

void level_selection_views::describe(qv::TypeBuilder<level_selection_views>& t) {
    t.base<qv::Behaviour>();
    t.field("pages", &level_selection_views::pages)
        .field("maps", &level_selection_views::maps)
        .method("show_pages", &level_selection_views::show_pages)
        .method("show_maps", &level_selection_views::show_maps);
}

}  // namespace game

/*
 * Switches the menu from its title to level selection by activating one panel and then
 * deactivating the other. The reflection table at the end exposes the handler and the four panel
 * references under text names.
 */
#include "game/menus/main_menu_canvas.h"

#include "game/level/scene_switches.h"

namespace game {

void main_menu_canvas::continue_main_menu_title_pressed() {
    setActive(level_selection_panel, true);
    setActive(main_menu_panel, false);
}

void main_menu_canvas::describe(qv::TypeBuilder<main_menu_canvas>& t) {
    t.base<qv::Behaviour>();
    // The character and settings panels are registered as fields too, although the switch above
    // touches just the first two.
    t.field("main_menu_panel", &main_menu_canvas::main_menu_panel)
        .field("level_selection_panel", &main_menu_canvas::level_selection_panel)
        .field("character_selection_panel", &main_menu_canvas::character_selection_panel)
        .field("settings_panel", &main_menu_canvas::settings_panel);
    t.method("continue_main_menu_title_pressed",
             &main_menu_canvas::continue_main_menu_title_pressed);
}

}  // namespace game

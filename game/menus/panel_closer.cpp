/*
 * Deactivates its own game object first, then activates the screen named by show_on_close and
 * plays the click.
 */
#include "game/menus/panel_closer.h"

#include "game/level/scene_switches.h"
#include "game/model/interface_sounds.h"

namespace game {

void panel_closer::close() {
    gameObject()->setActive(false);
    setActive(show_on_close, true);
    playClick();
}

void panel_closer::describe(qv::TypeBuilder<panel_closer>& t) {
    t.base<qv::Behaviour>();
    t.field("show_on_close", &panel_closer::show_on_close);
    t.method("close", &panel_closer::close);
}

}  // namespace game

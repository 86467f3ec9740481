/*
 * Dismisses the notice and restores whichever screen lies beneath it, judged by which panel is
 * visible at the moment OK is pressed. It also offers a handler that passes the runtime to
 * show_values.
 */
#include "game/menus/nec_selection.h"

#include "engine/core/runtime.h"
#include "game/level/scene_switches.h"
#include "game/level/show_values.h"
#include "game/menus/character_selection.h"
#include "game/model/interface_sounds.h"

namespace game {

namespace {
// Tests activeInHierarchy, so a panel under a hidden parent does not count as shown; an unset
// reference gives false.
bool shown(const qv::Ref<qv::GameObject>& go) {
    return go && go->activeInHierarchy();
}
}  // namespace

void nec_selection::ok_pressed() {
    if (shown(main_menu_panel) && adv_panel) adv_panel->setActive(true);
    // The fighter panel is already active under the notice, so activating it again would bring no
    // enable event. Calling onEnable directly repeats the work the panel does on opening.
    if (shown(Character_Selection_Panel))
        if (auto* fighters = Character_Selection_Panel->getComponent<character_selection>())
            fighters->onEnable();
    gameObject()->setActive(false);
    playClick();
}

void nec_selection::show_val() {
    show_values::show_all(runtime());
}

void nec_selection::describe(qv::TypeBuilder<nec_selection>& t) {
    t.base<qv::Behaviour>();
    t.field("main_menu_panel", &nec_selection::main_menu_panel)
        .field("adv_panel", &nec_selection::adv_panel)
        .field("Character_Selection_Panel", &nec_selection::Character_Selection_Panel)
        .method("ok_pressed", &nec_selection::ok_pressed)
        .method("show_val", &nec_selection::show_val);
}

}  // namespace game

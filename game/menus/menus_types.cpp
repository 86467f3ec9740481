#include "game/menus/menus_types.h"

#include "engine/core/register.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/Share.h"
#include "game/menus/fake_loading.h"
#include "game/menus/header_panel.h"
#include "game/menus/level_buttons.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/main_menu_canvas.h"
#include "game/menus/panel_closer.h"
#include "game/menus/preloadingscene.h"

namespace game {

void registerMenusTypes() {
    auto& reg = qv::types();
    if (reg.of<main_menu_1>()) return;
    reg.addComponent<preloadingscene>("preloadingscene");
    reg.addComponent<fake_loading>("fake_loading");
    reg.addComponent<loading_text>("loading_text");
    reg.addComponent<main_menu_canvas>("main_menu_canvas");
    reg.addComponent<main_menu_1>("main_menu_1");
    reg.addComponent<header_panel>("header_panel");
    reg.addComponent<LevelUnlockedHandler>("LevelUnlockedHandler");
    reg.addComponent<level_buttons>("level_buttons");
    reg.addComponent<Share>("Share");
    reg.addComponent<panel_closer>("panel_closer");
}

}  // namespace game

#include "game/menus/menus_types.h"

#include "engine/core/register.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/Share.h"
#include "game/menus/Sounds_Manager_NEW.h"
#include "game/menus/fake_loading.h"
#include "game/menus/header_panel.h"
#include "game/menus/level_buttons.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/main_menu_canvas.h"
#include "game/menus/music_senstivity_value.h"
#include "game/menus/panel_closer.h"
#include "game/menus/playFX.h"
#include "game/menus/preloadingscene.h"
#include "game/menus/slider_btn.h"
#include "game/menus/sound_senstivity_value.h"
#include "game/menus/sprite_switch.h"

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
    reg.addComponent<playFX>("playFX");
    reg.addComponent<music_senstivity_value>("music_senstivity_value");
    reg.addComponent<sound_senstivity_value>("sound_senstivity_value");
    reg.addComponent<slider_btn>("slider_btn");
    reg.addComponent<sprite_switch>("sprite_switch");
    reg.addComponent<Sounds_Manager_NEW>("Sounds_Manager_NEW");
}

}  // namespace game

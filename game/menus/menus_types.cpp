/*
 * Registers the menu components with the engine's type registry, each under a text name. One call
 * adds the whole list, and a repeated call leaves at the first check because main_menu_1 is known
 * by then. The includes and the registrations go together: addComponent is given the class itself
 * as a template argument, so a new component needs a line in both lists.
 */
#include "game/menus/menus_types.h"

#include "engine/core/register.h"
#include "game/menus/GiveLevelNo.h"
#include "game/menus/Ingame_Player_Image_Name.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/SetLevelNo.h"
#include "game/menus/Share.h"
#include "game/menus/Sounds_Manager_NEW.h"
#include "game/menus/Weapon_selection.h"
#include "game/menus/centred_row.h"
#include "game/menus/characer_selection_env.h"
#include "game/menus/character_selection.h"
#include "game/menus/characters_lock_unlock.h"
#include "game/menus/fake_loading.h"
#include "game/menus/guns.h"
#include "game/menus/header_panel.h"
#include "game/menus/inventory.h"
#include "game/menus/level_buttons.h"
#include "game/menus/level_next_controller.h"
#include "game/menus/level_selection_locking.h"
#include "game/menus/level_selection_views.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/main_menu_canvas.h"
#include "game/menus/mission_sel_locking.h"
#include "game/menus/music_senstivity_value.h"
#include "game/menus/nec_selection.h"
#include "game/menus/panel_closer.h"
#include "game/menus/playFX.h"
#include "game/menus/preloadingscene.h"
#include "game/menus/purchase_meta.h"
#include "game/menus/pvpMode.h"
#include "game/menus/rate_us_check.h"
#include "game/menus/rate_us_panel.h"
#include "game/menus/slider_btn.h"
#include "game/menus/sound_senstivity_value.h"
#include "game/menus/sprite_switch.h"
#include "game/menus/store_selection.h"

namespace game {

void registerMenusTypes() {
    auto& reg = qv::types();
    // main_menu_1 stands for the whole list, so the list has to be added as a unit. If that one
    // type were registered elsewhere beforehand, every registration below would be skipped. A new
    // component belongs below this test; placed above it, it would be registered again on each
    // repeated call.
    if (reg.of<main_menu_1>()) return;
    // The name is a separate string and is not derived from the template argument. Renaming a
    // class therefore leaves its registered name as it was, and a mistyped string still compiles.
    // Each string here equals its class name letter for letter, including spellings such as
    // characer_selection_env and music_senstivity_value; respelling one side alone would make the
    // two differ.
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
    reg.addComponent<centred_row>("centred_row");
    reg.addComponent<playFX>("playFX");
    reg.addComponent<music_senstivity_value>("music_senstivity_value");
    reg.addComponent<sound_senstivity_value>("sound_senstivity_value");
    reg.addComponent<slider_btn>("slider_btn");
    reg.addComponent<sprite_switch>("sprite_switch");
    reg.addComponent<Sounds_Manager_NEW>("Sounds_Manager_NEW");
    reg.addComponent<GiveLevelNo>("GiveLevelNo");
    reg.addComponent<Ingame_Player_Image_Name>("Ingame_Player_Image_Name");
    reg.addComponent<SetLevelNo>("SetLevelNo");
    reg.addComponent<Weapon_selection>("Weapon_selection");
    reg.addComponent<characer_selection_env>("characer_selection_env");
    reg.addComponent<character_selection>("character_selection");
    reg.addComponent<characters_lock_unlock>("characters_lock_unlock");
    reg.addComponent<guns>("guns");
    reg.addComponent<inventory>("inventory");
    reg.addComponent<level_next_controller>("level_next_controller");
    reg.addComponent<level_selection_locking>("level_selection_locking");
    reg.addComponent<level_selection_views>("level_selection_views");
    reg.addComponent<mission_sel_locking>("mission_sel_locking");
    reg.addComponent<nec_selection>("nec_selection");
    reg.addComponent<purchase_meta>("purchase_meta");
    reg.addComponent<pvpMode>("pvpMode");
    reg.addComponent<store_selection>("store_selection");
    reg.addComponent<rate_us_panel>("rate_us_panel");
    reg.addComponent<rate_us_check>("rate_us_check");
}

}  // namespace game

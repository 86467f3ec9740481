#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

// The main menu: switches its panels, starts a level through the loading panel, stores the
// language and the music and sound switches, runs the exit-and-rate flow and opens the
// store links. Every button clicks through the main camera.
class main_menu_1 : public qv::Behaviour {
  public:
    static constexpr const char* kLevelScene = "1";

    qv::Ref<qv::GameObject> languages_panel;
    qv::Ref<qv::GameObject> main_menu_panel;
    qv::Ref<qv::GameObject> character_selection;
    qv::Ref<qv::GameObject> Weapon_Selection;
    qv::Ref<qv::GameObject> level_selection_panel;
    qv::Ref<qv::GameObject> setting_menu_panel;
    qv::Ref<qv::GameObject> store_panel;
    qv::Ref<qv::GameObject> nec_panel;
    qv::Ref<qv::GameObject> rate_us_panel;
    qv::Ref<qv::GameObject> want_to_rate;
    qv::Ref<qv::GameObject> share_panel;
    qv::Ref<qv::GameObject> loading_panel;
    qv::Ref<qv::GameObject> close_btn;
    // The tick marks of the language buttons.
    std::vector<qv::Ref<qv::GameObject>> Languages_click;
    // The title screen's animated decorations.
    std::vector<qv::Ref<qv::GameObject>> anim;
    bool isMusicMute = false;
    bool isSoundMute = false;
    int total_coins = 0;
    int level_no = 0;
    // The exit flow has asked once in this visit.
    bool once = false;
    qv::Ref<qv::GameObject> ads_obj;

    // Set by the result panel's NEXT: the menu opens on level selection.
    inline static qv::ClassWide<bool> coming_from_inner_scene{false};
    inline static qv::ClassWide<int> mission_no{0};

    void awake() override;
    void start() override;
    void set_player_prefs();

    // Panels.
    void play_btn_presssed();
    void play_btn_presssed_G3();
    void open_character_selection();
    void back_pressed_character();
    void open_weapon_selection();
    void back_of_level_selection_pressed();
    void setting_btn_pressed();
    void back_of_settings_panel();
    void open_store();
    void nec_open();
    void language_change();
    void show_pop_up();
    void LockedButtonClicked();

    // Levels.
    void level_btn_pressed(int level_no_pressed);
    void level_btn_pressed_2();
    void play_btn_level();
    // The loading panel could not load the level: back to level selection.
    void level_loading_failed();

    // Language.
    void language_selection_panel(int lang_id);
    void language_has_been_changed();

    // Music and sound switches, given the switch button.
    void music_clicked(qv::GameObject* button);
    void music_clicked_off(qv::GameObject* button);
    void music_clicked_on(qv::GameObject* button);
    void sound_clicked(qv::GameObject* button);
    void sound_clicked_on(qv::GameObject* button);
    void sound_clicked_off(qv::GameObject* button);

    // Exit and rating.
    void exit_rate();
    void yes_or_no(int temp);
    void close_btn_rate_us();
    void close_btn_share_us();
    void close_share_btn();
    void rate_us_main_menu();

    // Links.
    void more_game_pressed();
    void more_game_pressed_1();
    void fb_link();
    void privacy_link();
    void simple_share();

    // Banner.
    void Show_Banner();
    void Hide_Banner();

    static void describe(qv::TypeBuilder<main_menu_1>& t);

  private:
    // The fighter panel's component while the panel is open.
    class character_selection* openFighterPanel() const;
    void startLevel();
    void quit();
    void setMusic(bool muted, qv::GameObject* button);
    void setSound(bool muted, qv::GameObject* button);
};

}  // namespace game

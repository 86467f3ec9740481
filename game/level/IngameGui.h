#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class ExtraPowerController;
class game_starter;
class GameManager;
class store_item_controller;

// The in-level HUD and result screen on the object tagged "ingamegui": time, coins, item
// counts, cool-down overlays, pause, help and store; at the end of the level it scores the
// result, writes progress and shows the level-complete or level-fail panel.
class IngameGui : public qv::Behaviour {
  public:
    // References other components read.
    qv::Ref<game_starter> _GameStarterScript;
    qv::Ref<qv::GameObject> Hit_Button;
    qv::Ref<qv::GameObject> dEFEND_bTN;
    qv::Ref<qv::GameObject> MAinCamera;
    qv::Ref<qv::GameObject> SecondCamera;
    std::vector<qv::Ref<qv::GameObject>> Second_Cams_Left;
    std::vector<qv::Ref<qv::GameObject>> SecondCams_Right;
    qv::Ref<qv::GameObject> Joy_stick;
    qv::Ref<qv::GameObject> Joy_stick_handle;
    qv::Ref<qv::GameObject> Joy_Stick;
    // The joystick's base, with its UIJoystick: enemies freeze and free it during grabs.
    qv::Ref<qv::GameObject> JoyStick_Obj_Outer;
    std::vector<qv::Ref<qv::GameObject>> UI_Buttons_Game;
    // The big-punch button's power, started by the fighter's big punch.
    qv::Ref<ExtraPowerController> Big_punch;

    // Panels and objects.
    qv::Ref<qv::GameObject> ingame_panel;
    qv::Ref<qv::GameObject> level_fail_panel;
    qv::Ref<qv::GameObject> level_success_panel;
    qv::Ref<qv::GameObject> store_panel;
    qv::Ref<qv::GameObject> loading_panel;
    qv::Ref<qv::GameObject> pause_panel;
    qv::Ref<qv::GameObject> rate_us_panel;
    qv::Ref<qv::GameObject> rate_us_check_panel;
    qv::Ref<qv::GameObject> share_us_panel;
    qv::Ref<qv::GameObject> doubled_panel;
    qv::Ref<qv::GameObject> share_added_coins;
    qv::Ref<qv::GameObject> nec_panel;
    qv::Ref<qv::GameObject> help_panel;
    qv::Ref<qv::GameObject> controls;
    qv::Ref<qv::GameObject> intant_power_go;
    qv::Ref<qv::GameObject> rank_reward_show_panel;
    qv::Ref<qv::GameObject> reload_btn;
    qv::Ref<qv::GameObject> BossHealthBar;
    qv::Ref<qv::GameObject> vocals_sound;

    // Texts and images.
    qv::Ref<qv::Text> ingame_collect_coins;
    qv::Ref<qv::Text> time_remain_text;
    qv::Ref<qv::Text> power_count;
    qv::Ref<qv::Text> medi_kit_count;
    qv::Ref<qv::Text> Butt_Kick_Text;
    qv::Ref<qv::Text> game_end_total_coins;
    qv::Ref<qv::Text> game_end_total_time;
    qv::Ref<qv::Text> game_end_enemies_killed;
    qv::Ref<qv::Text> double_coins_text;
    qv::Ref<qv::Text> rank_number;
    qv::Ref<qv::Text> bullets;
    qv::Ref<qv::Image> boss_image_bar_to_fill;
    qv::Ref<qv::Image> Hurricane_Refresh_Content;
    qv::Ref<qv::Image> Sword_Refresh_Content;

    // Values.
    float time_remain = 0;
    int total_coins = 0;
    int level_coins = 0;
    int enemies_killed = 0;
    int level_no = 0;
    bool game_status = false;
    bool game_ended_bool = false;
    int total_power_packs = 0;
    int total_medic_packs = 0;
    int total_Butt_Kicks = 0;
    qv::Ref<store_item_controller> store_controller;
    qv::Ref<GameManager> game_manager_script;
    qv::Ref<qv::GameObject> ads_obj;
    bool is_Waiting_For_Hurricane = false;
    float waitTime_For_Hurricane = 7;
    bool once_Hurricane = false;
    float time_Remaining_Hurricane = 0;
    bool is_Waiting_For_Sword = false;
    float waitTime_For_Sword = 12;
    bool once_Sword = false;
    float time_Remaining_Sword = 0;
    bool isMusicMute = false;
    bool isSoundMute = false;

    void awake() override;
    void start() override;
    void update() override;

    // Level flow.
    void game_ended(bool status);
    void calculate_scores();
    qv::Routine check_for_rank();
    void Updates_ingame_coins(int coins);
    void set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick);
    void update_time_gui();

    // Result panel.
    void restart_btn_pressed();
    void home_btn_pressed();
    void next_btn_pressed();
    void reward_video_add_coins();
    void ok_pressed_doubled();
    void rank_reward_show_back();

    // Pause, help, store and items.
    void game_pause();
    void resume_pressed();
    void open_help_panel();
    void resume_help();
    void medic_presssed();
    void intant_power_btn_pressed();
    void back_of_store_ingame();
    void open_nec();

    // Special-move cool-downs.
    void Refresh_Hurricane();
    void Refresh_Sword();

    // Controls.
    void Remove_Ui_Buttons();
    void Make_Ui_Buttons_True();
    void make_controls_false();
    void DeactiveIngamePanel();
    void setActiveIngamePanel();
    void display_bullets(int i);
    void reload_btn_active();
    void reload_btn_pressed();
    // The gun is empty: the reload button comes up (and the joystick waits for it).
    void show_reload_btn();

    // Boss bar.
    void ShowBossHealthBar();
    void UpdateBossHealthBar(float percentage);
    void HideOnDestroy();

    // Music and sound switches, given the pressed button.
    void music_clicked(qv::GameObject* button);
    void sound_clicked(qv::GameObject* button);

    // Prompts.
    void oprn_rate_check();
    void check_is_heyzap_avail();
    void yes_or_no(int temp);
    void rate_us_clossed();
    void rate_us_pressed();
    void simple_rate_us();
    void share_game();
    void more_game_pressed();
    void fb_link();
    void share_add_coins();
    void share_close_btn();
    void ok_pressed_share_added_coins();

    // Advertising.
    void Show_Banner();
    void Hide_Banner();
    void show_ad_without_date_checker(std::string ad_is);
    void show_ad_with_date_checker(std::string ad_is);

    // "00:00" from seconds: whole minutes, then the remainder rounded to whole seconds.
    static std::string runningTimeText(float seconds);
    // "00:00" from whole minutes and whole seconds.
    static std::string resultTimeText(float seconds);

    static void describe(qv::TypeBuilder<IngameGui>& t);

  private:
    // Through the loading panel; "" reloads the level.
    void loadScene(const std::string& sceneName);
    void showCoins(const qv::Ref<qv::Text>& text, int coins) const;
};

}  // namespace game

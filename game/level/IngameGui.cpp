/*
 * Runs the in-level HUD: button handlers switch panels, time and sound on and off, and keep coins
 * and settings in the preferences. The main path is game_ended, which freezes the running clock
 * text and hands over to calculate_scores, where the coins, rank points and unlock of a result are
 * worked out, stored as one batch and shown. check_for_rank turns the stored rank points into a
 * rank and a bar fill. level_coins carries the level's reward between methods, so doubling and
 * sharing can build on it. The per-frame update drives only the two cool-down overlays.
 */
#include "game/level/IngameGui.h"

#include <cmath>
#include <cstdio>

#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/services/prefs.h"
#include "engine/services/url_opener.h"
#include "game/ads/BannerManager.h"
#include "game/ads/interstitial_requests.h"
#include "game/ads/links.h"
#include "game/level/DemoScript.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/GameManager.h"
#include "game/level/countdown_label.h"
#include "game/level/game_starter.h"
#include "game/level/level_complete_analytics.h"
#include "game/level/scene_switches.h"
#include "game/level/store_item_controller.h"
#include "game/menus/Share.h"
#include "game/menus/loading_text.h"
#include "game/menus/main_menu_1.h"
#include "game/menus/rate_us_check.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"
#include "game/model/saturated_sum.h"
#include "game/player/PlayerCombat.h"
#include "game/player/SwitchControls.h"
#include "game/units/HealthSystem.h"

namespace game {

namespace {

// A missing object, or one without an Image, is skipped. Only the catching of touches changes; the
// picture stays as it is.
void setCatchesTouches(const qv::Ref<qv::GameObject>& go, bool on) {
    if (go)
        if (auto* image = go->getComponent<qv::Image>()) image->raycastTarget = on;
}

// Banked rank points at which rank r is left for r + 1: 8, 16, 32, ...
double rankThreshold(int rank) {
    // Doubles with each rank: 4 for rank 0, 8 for rank 1, 16 for rank 2, 64 for rank 4. As a
    // double it can go on growing past the range of int, where a shifted int would overflow.
    return std::ldexp(8.0, rank - 1);
}

// A special-move button's overlay: it covers the button, half see-through, and empties.
void startCoolDown(qv::Image* overlay) {
    if (!overlay) return;
    // The overlay lies over the button and takes its touches, so the move cannot be started again
    // until tickCoolDown clears this flag.
    overlay->raycastTarget = true;
    overlay->setFillAmount(1);
    overlay->color.a = 0.5f;
}

// Works on the caller's own flags, so both moves can share it: waiting lets the fill run down, and
// once records that the end has been dealt with. With a waitTime of 5 and a dt of 0.1, a call
// takes 0.02 off the fill.
void tickCoolDown(qv::Image* overlay, bool& waiting, float waitTime, bool& once, float dt) {
    if (!overlay) return;
    if (waiting) overlay->setFillAmount(overlay->fillAmount() - (1.0f / waitTime) * dt);
    // The end is handled a single time per cool-down. An overlay resting at 0 is then left alone
    // until a Refresh method clears the flag again.
    if (overlay->fillAmount() == 0 && !once) {
        once = true;
        waiting = false;
        overlay->color.a = 0;
        overlay->raycastTarget = false;
    }
}

}  // namespace

void IngameGui::awake() {
    ads_obj = qv::Ref<qv::GameObject>(runtime().findWithTag("ads_obj"));
    game_ended_bool = false;
    time_remain = 0;
}

void IngameGui::start() {
    qv::Prefs::of(runtime()).seedInt("next_btn_counter", 0);
    if (qv::GameObject* hud = runtime().findWithTag("ingamegui"))
        game_manager_script = qv::Ref<GameManager>(hud->getComponent<GameManager>());
    game_ended_bool = false;
    // The level being played. calculate_scores compares it with the unlocked level, which can move
    // on while this number stays.
    level_no = game_data::Instance().level_no;
    total_coins = qv::Prefs::of(runtime()).getInt("total_coins");
    showCoins(ingame_collect_coins, total_coins);
}

void IngameGui::update() {
    const float dt = runtime().time().deltaTime;
    // Each move brings its own overlay, flags and wait time, so the two cool-downs run
    // independently of each other.
    tickCoolDown(Hurricane_Refresh_Content.get(), is_Waiting_For_Hurricane, waitTime_For_Hurricane,
                 once_Hurricane, dt);
    tickCoolDown(Sword_Refresh_Content.get(), is_Waiting_For_Sword, waitTime_For_Sword, once_Sword,
                 dt);
}

// Rounds the seconds to the nearest whole one, where resultTimeText cuts them off: 75.6 gives
// 01:16 here and 01:15 there.
std::string IngameGui::runningTimeText(float seconds) {
    const double minutes = std::floor(seconds / 60.0f);
    const double rest = std::fmod(static_cast<double>(seconds), 60.0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(std::llround(rest)));
    return buf;
}

// Whole seconds only, so 125.9 gives 02:05. Minutes are not carried into hours: 3600 seconds read
// 60:00.
std::string IngameGui::resultTimeText(float seconds) {
    const long long minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    const long long rest = static_cast<long long>(std::floor(seconds)) % 60;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, rest);
    return buf;
}

void IngameGui::update_time_gui() {
    // After the end the text keeps its last value, even if this is still being called.
    if (game_ended_bool) return;
    if (time_remain_text) time_remain_text->text = runningTimeText(time_remain);
}

void IngameGui::game_ended(bool status) {
    setActive(vocals_sound, false);
    game_ended_bool = true;
    // Has to be set before calculate_scores, which picks the win or the loss branch by it.
    game_status = status;
    calculate_scores();
}

// Settles a finished level for both outcomes, but only a win adds coins or rank points to the
// store. A loss still rolls an amount into level_coins without adding it to the balance, and then
// just swaps the panels.
void IngameGui::calculate_scores() {
    qv::Runtime& rt = runtime();
    qv::Prefs& prefs = qv::Prefs::of(rt);
    // The unlock, the coins and the counters of one result are stored together or not at all.
    qv::Prefs::Batch result(prefs);
    if (prefs.getInt("first_time") == 0) prefs.setInt("first_time", 1);
    GameManager::health_power_exist = false;
    Show_Banner();
    show_ad_without_date_checker("");
    // Read again from the store, because share_add_coins and reward_video_add_coins change the
    // stored balance without touching this field.
    total_coins = prefs.getInt("total_coins");
    enemies_killed = GameManager::total_enemies_killed;

    const int base = rt.random().range(100, 150);
    // More than ten seconds per kill earns 3, otherwise 6. With 10 kills, a time of 120 gives 12 >
    // 10 and so 3, while a time of 100 gives 6.
    const int pace = time_remain / 10 > static_cast<float>(enemies_killed) ? 3 : 6;
    level_coins = addSaturated(level_coins, base + pace);

    if (game_status) {
        game_data& data = game_data::Instance();
        // Taken before set_level_no raises it below, so the points, the comparison and the bonus
        // all go by the level that was open when this one was won.
        const int unlocked = data.get_level_no();
        // Paid on every win, replays included, and growing with the unlocked level: 4 points at
        // level 1, 6 at level 2, 20 at level 9. The LL makes the product 64-bit, so it cannot
        // overflow before it is added.
        prefs.setInt("rank_value", addSaturated(prefs.getInt("rank_value"), 2LL * unlocked + 2));
        // True for a win on the newest open level, not for a replay. Playing level 3 with 5
        // unlocked skips this block: no report, no new unlock, and the rolled coins stand.
        if (level_no >= unlocked) {
            if (level_success_panel)
                if (auto* report = level_success_panel->getComponent<level_complete_analytics>())
                    report->push_level_complete_data(level_no);
            // Three power strikes come with the win made while 9 is the unlocked level. The unlock
            // moves on just below, so replaying that level does not grant them again.
            if (unlocked == 9)
                prefs.setInt("Intant_Power_Kill",
                             addSaturated(prefs.getInt("Intant_Power_Kill"), 3));
            // Replaces the rolled amount rather than adding to it: level 1 pays 250, level 4 pays
            // 700.
            level_coins = addSaturated(100, 150LL * level_no);
            data.set_level_no(addSaturated(unlocked, 1));
        }
        total_coins = addSaturated(total_coins, level_coins);
        prefs.setInt("total_coins", total_coins);
        setActive(ingame_panel, false);
        setActive(pause_panel, false);
        setActive(level_success_panel, true);
        showCoins(game_end_total_coins, level_coins);
        if (game_end_total_time) game_end_total_time->text = resultTimeText(time_remain);
        showCoins(game_end_enemies_killed, enemies_killed);
        // Reached only on a win from level 3 on; oprn_rate_check then decides by the stored answer
        // whether a panel opens.
        if (level_no >= 3) oprn_rate_check();
    } else {
        setActive(ingame_panel, false);
        setActive(pause_panel, false);
        setActive(level_fail_panel, true);
    }
    // Normal speed comes back for both outcomes, whatever scale the level ended at.
    rt.setTimeScale(1);
}

// Reads the points that calculate_scores has stored, so it belongs after it. One call gains at
// most one rank, and the bar is then worked out for the rank after that gain.
qv::Routine IngameGui::check_for_rank() {
    co_await qv::waitSeconds(0.4f);
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    // Opened after the wait, so no batch stays open while the routine is suspended. Rank and bar
    // fill are stored together when it goes out of scope.
    qv::Prefs::Batch rankAndBar(prefs);
    int rank = prefs.getInt("current_rank");
    const int points = prefs.getInt("rank_value");
    // Reaching the threshold is enough: at rank 1, 8 points already give rank 2.
    if (rankThreshold(rank) <= points) {
        ++rank;
        prefs.setInt("current_rank", rank);
    }
    // The stored rank whether or not this clear gained one: the panel's own text is a
    // placeholder.
    if (rank_number) rank_number->text = std::to_string(rank);
    // The first win on level 1 stores 4 points. At rank 1 the general formula would give (4 - 4) /
    // 4 = 0, an empty bar after a win, so this case gets a half-full one.
    if (level_no == 1 && points == 4) {
        prefs.setFloat("percentage", 0.5f);
    } else {
        // Half of this rank's threshold is the threshold of the rank before, so the bar runs from
        // one to the other. At rank 2 with 12 points, half is 8 and the fill is 4 / 8 = 0.5.
        const double half = rankThreshold(rank) / 2;
        prefs.setFloat("percentage", static_cast<float>(std::fabs(points - half) / half));
    }
}

// The new balance is stored at once and not at the end of the level, so coins picked up are kept
// even when the level is lost.
void IngameGui::Updates_ingame_coins(int coins) {
    total_coins = addSaturated(total_coins, coins);
    showCoins(ingame_collect_coins, total_coins);
    qv::Prefs::of(runtime()).setInt("total_coins", total_coins);
}

// Takes the counts as given and stores nothing. The medic and power buttons do not go by these
// fields but by the counts in the preferences.
void IngameGui::set_items_gui_values(int power_value, int medic_pack_value, int butt_Kick) {
    total_power_packs = power_value;
    total_medic_packs = medic_pack_value;
    total_Butt_Kicks = butt_Kick;
    showCoins(power_count, power_value);
    showCoins(medi_kit_count, medic_pack_value);
    showCoins(Butt_Kick_Text, butt_Kick);
}

// Prints any whole number, not just coins: kills, bullets and item counts come through here too.
// An unset text is skipped, so a HUD may do without it.
void IngameGui::showCoins(const qv::Ref<qv::Text>& text, int coins) const {
    if (text) text->text = std::to_string(coins);
}

// The scene loader on the loading panel takes the request; without one the scene is
// loaded here.
void IngameGui::loadScene(const std::string& sceneName) {
    // An empty name stands for the scene that is active now, both for the loader and for the
    // direct load at the end.
    setActive(loading_panel, true);
    if (loading_panel)
        if (auto* loader = loading_panel->getComponent<loading_text>()) {
            if (sceneName.empty())
                loader->start_loading_loaded();
            else
                loader->start_loading(sceneName);
            // Leaving here keeps the direct load below from asking for the same scene a second
            // time.
            return;
        }
    qv::SceneManager& scenes = qv::SceneManager::of(runtime());
    scenes.loadAsync(sceneName.empty() ? scenes.activeSceneName() : sceneName);
}

void IngameGui::restart_btn_pressed() {
    Hide_Banner();
    playClick();
    loadScene("");
}

void IngameGui::home_btn_pressed() {
    playClick();
    loadScene("main_menu");
    // The level stands still behind the loading panel while the menu is being loaded.
    runtime().setTimeScale(0);
}

void IngameGui::next_btn_pressed() {
    // Class-wide, because this object goes away with its scene, and set before the load is
    // requested so that the menu finds it when it comes up.
    main_menu_1::coming_from_inner_scene = true;
    playClick();
    loadScene("main_menu");
}

// Pays the level's coins a second time, as calculate_scores has already added them once on a win.
// A win worth 250 puts another 250 into the store, and the panels then show 500. The store has to
// be written before level_coins is doubled; the other way round, 500 more would be paid.
void IngameGui::reward_video_add_coins() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    prefs.setInt("total_coins", addSaturated(prefs.getInt("total_coins"), level_coins));
    setActive(doubled_panel, true);
    level_coins = addSaturated(level_coins, level_coins);
    showCoins(double_coins_text, level_coins);
    showCoins(game_end_total_coins, level_coins);
}

void IngameGui::ok_pressed_doubled() {
    setActive(doubled_panel, false);
    playClick();
}

void IngameGui::rank_reward_show_back() {
    setActive(rank_reward_show_panel, false);
}

// The counterpart of resume_pressed: banner, joystick, vocals, time scale and panel each go one
// way here and back there. Anything more that is switched off here needs its way back in that
// method.
void IngameGui::game_pause() {
    Show_Banner();
    playClick();
    show_ad_without_date_checker("");
    setJoystickUsable(Joy_Stick, false);
    setActive(vocals_sound, false);
    runtime().setTimeScale(0);
    setActive(pause_panel, true);
}

void IngameGui::resume_pressed() {
    Hide_Banner();
    setActive(vocals_sound, true);
    runtime().setTimeScale(1);
    setActive(pause_panel, false);
    playClick();
    setJoystickUsable(Joy_Stick, true);
}

// Stops time like game_pause, but leaves the joystick, vocals and banner alone, so resume_help has
// only the panel and the time scale to put back.
void IngameGui::open_help_panel() {
    runtime().setTimeScale(0);
    setActive(help_panel, true);
}

void IngameGui::resume_help() {
    setActive(help_panel, false);
    runtime().setTimeScale(1);
}

void IngameGui::medic_presssed() {
    // Goes by the stored count and not by total_medic_packs, which holds whatever
    // set_items_gui_values was last given. With none left, the store opens and the player gets no
    // health.
    if (qv::Prefs::of(runtime()).getInt("Player_Medic") <= 0) {
        setActive(vocals_sound, false);
        setActive(store_panel, true);
        return;
    }
    if (store_controller) store_controller->use_medic_kit();
    if (qv::GameObject* player = runtime().findWithTag("Player"))
        if (auto* health = player->getComponent<HealthSystem>()) health->AddHealth(30);
}

void IngameGui::intant_power_btn_pressed() {
    // Follows the same pattern as the medic button: with no strike left the store opens, otherwise
    // one is consumed and the spawner is started.
    if (qv::Prefs::of(runtime()).getInt("Intant_Power_Kill") <= 0) {
        setActive(vocals_sound, false);
        setActive(store_panel, true);
        return;
    }
    if (store_controller) store_controller->consume_power_strike();
    if (intant_power_go)
        if (auto* spawner = intant_power_go->getComponent<DemoScript>()) spawner->StartCurrent();
}

// The way back from the store for both the medic and the power button, each of which silences the
// vocals before opening the panel.
void IngameGui::back_of_store_ingame() {
    setActive(vocals_sound, true);
    setActive(store_panel, false);
}

void IngameGui::open_nec() {
    setActive(nec_panel, true);
}

void IngameGui::Refresh_Hurricane() {
    startCoolDown(Hurricane_Refresh_Content.get());
    time_Remaining_Hurricane = waitTime_For_Hurricane;
    // The label is optional: without it the overlay still empties, as that is driven by update.
    if (qv::GameObject* label = runtime().findWithTag("Time_Controller"))
        if (auto* countdown = label->getComponent<countdown_label>()) countdown->Start_Work();
    // Lets tickCoolDown handle the end again. Left true, the overlay would empty but go on
    // catching touches, and the button under it would stay blocked.
    once_Hurricane = false;
    is_Waiting_For_Hurricane = true;
}

// The same steps as for the Hurricane, on the Sword's own overlay, label and flags, so both
// cool-downs can be under way together.
void IngameGui::Refresh_Sword() {
    startCoolDown(Sword_Refresh_Content.get());
    time_Remaining_Sword = waitTime_For_Sword;
    if (qv::GameObject* label = runtime().findWithTag("Time_Controller_sword"))
        if (auto* countdown = label->getComponent<countdown_label>()) countdown->Start_Work();
    once_Sword = false;
    is_Waiting_For_Sword = true;
}

void IngameGui::Remove_Ui_Buttons() {
    for (auto& button : UI_Buttons_Game)
        setActive(button, false);
}

void IngameGui::Make_Ui_Buttons_True() {
    // This loop has to come before ShowSetInUse; the other way round it would switch the unused
    // set back on.
    for (auto& button : UI_Buttons_Game)
        setActive(button, true);
    // With the fighting and bat sets both listed, only the one the switch button chose comes back.
    if (auto* sets = runtime().findObjectOfType<SwitchControls>()) sets->ShowSetInUse();
}

// Called by name from GameManager through sendMessageUpwards, once as the winning fade begins and
// again when the level ends, so it has to bear being called twice.
void IngameGui::make_controls_false() {
    setActive(controls, false);
}

void IngameGui::DeactiveIngamePanel() {
    setActive(ingame_panel, false);
}

void IngameGui::setActiveIngamePanel() {
    setActive(ingame_panel, true);
}

void IngameGui::display_bullets(int i) {
    showCoins(bullets, i);
    // While the reload button is in view the stick does not catch touches; a new bullet count
    // gives them back.
    if (reload_btn && reload_btn->activeInHierarchy()) {
        setCatchesTouches(Joy_stick, true);
        setCatchesTouches(Joy_stick_handle, true);
    }
}

// Activates nothing itself: it stops the stick and its handle from catching touches, and
// display_bullets undoes that.
void IngameGui::reload_btn_active() {
    setCatchesTouches(Joy_stick, false);
    setCatchesTouches(Joy_stick_handle, false);
}

void IngameGui::reload_btn_pressed() {
    reload_btn_active();
    // The routine is started on PlayerCombat itself, so it belongs to the player's component and
    // not to the HUD.
    if (qv::GameObject* player = runtime().findWithTag("Player"))
        if (auto* combat = player->getComponent<PlayerCombat>())
            combat->startCoroutine(combat->ReloadGun());
}

void IngameGui::show_reload_btn() {
    setActive(reload_btn, true);
    reload_btn_active();
}

void IngameGui::ShowBossHealthBar() {
    setActive(BossHealthBar, true);
}

// The value is a share from 0 to 1, with 1 a full bar, as it goes straight into the fill amount.
void IngameGui::UpdateBossHealthBar(float percentage) {
    if (boss_image_bar_to_fill) boss_image_bar_to_fill->setFillAmount(percentage);
    // Exactly 0 marks the end of the boss: the empty bar stays for 2 more seconds, then
    // HideOnDestroy is called by its name.
    if (percentage == 0) invoke("HideOnDestroy", 2);
}

void IngameGui::HideOnDestroy() {
    setActive(BossHealthBar, false);
}

void IngameGui::music_clicked(qv::GameObject* button) {
    playClick();
    isMusicMute = !isMusicMute;
    // What is stored is the mute state, so "yes" means silent.
    qv::Prefs::of(runtime()).setString("Music", isMusicMute ? "yes" : "no");
    if (button) button->sendMessage("sprite_swap");
}

// Works like music_clicked with its own key and its own message to the button, but plays no click.
void IngameGui::sound_clicked(qv::GameObject* button) {
    isSoundMute = !isSoundMute;
    qv::Prefs::of(runtime()).setString("Sound", isSoundMute ? "yes" : "no");
    if (button) button->sendMessage("sprite_swap2");
}

void IngameGui::oprn_rate_check() {
    // Three answers matter: -1 opens the rating panel straight away, 1 goes on to the level rule
    // in check_is_heyzap_avail, and 0 shows nothing. yes_or_no stores the 0 and the 1.
    const int answer = qv::Prefs::of(runtime()).getInt("yes_no_rate_us");
    if (answer == -1) setActive(rate_us_panel, true);
    if (answer == 1) check_is_heyzap_avail();
}

void IngameGui::check_is_heyzap_avail() {
    const int level = game_data::Instance().level_no;
    const bool notRated = qv::Prefs::of(runtime()).getInt("rate_us_pressed", 0) == 0;
    // Level 2 and multiples of 4 qualify, as long as rate_us_pressed has not stored its 1. Levels
    // 3 and 5, for instance, put both panels away instead.
    if (notRated && (level == 2 || level % 4 == 0)) {
        setActive(rate_us_panel, true);
    } else {
        setActive(rate_us_panel, false);
        setActive(share_us_panel, false);
    }
}

// Either answer is stored and closes the question: 0 hands over to the rate_us_check objects in
// the scene, 1 to the level rule. Any other value changes nothing and just plays the click.
void IngameGui::yes_or_no(int temp) {
    if (temp == 0) {
        setActive(rate_us_check_panel, false);
        qv::Prefs::of(runtime()).setInt("yes_no_rate_us", 0);
        for (rate_us_check* checker : runtime().findObjectsOfType<rate_us_check>())
            checker->Do_Rate_Us_Things();
    } else if (temp == 1) {
        setActive(rate_us_check_panel, false);
        qv::Prefs::of(runtime()).setInt("yes_no_rate_us", 1);
        check_is_heyzap_avail();
    }
    playClick();
}

void IngameGui::rate_us_clossed() {
    setActive(rate_us_panel, false);
    playClick();
}

void IngameGui::rate_us_pressed() {
    // Stored on the press, so it records that the page was asked for and not that a rating was
    // given. From then on check_is_heyzap_avail no longer opens the panel.
    qv::Prefs::of(runtime()).setInt("rate_us_pressed", 1);
    qv::UrlOpener::open(links::rate_us_link.get());
    setActive(rate_us_panel, false);
    playClick();
}

// Opens the same link as rate_us_pressed but stores nothing, so the rating panel can still come up
// later.
void IngameGui::simple_rate_us() {
    qv::UrlOpener::open(links::rate_us_link.get());
    playClick();
}

void IngameGui::share_game() {
    qv::Prefs::of(runtime()).setInt("share_us_propmt", 1);
    if (Share* share = runtime().findObjectOfType<Share>()) share->share_game();
    share_add_coins();
    setActive(share_us_panel, false);
    setActive(share_added_coins, true);
    playClick();
}

void IngameGui::more_game_pressed() {
    playClick();
    qv::UrlOpener::open(links::more_games_link.get());
}

void IngameGui::fb_link() {
    qv::UrlOpener::open(links::fb_link.get());
}

// The store and level_coins both grow by 100, so the result panel counts the reward among the
// level's coins: 250 becomes 350. If reward_video_add_coins comes afterwards, it pays out the 350.
void IngameGui::share_add_coins() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    prefs.setInt("total_coins", addSaturated(prefs.getInt("total_coins"), 100));
    level_coins = addSaturated(level_coins, 100);
    showCoins(game_end_total_coins, level_coins);
}

void IngameGui::share_close_btn() {
    setActive(share_us_panel, false);
    playClick();
}

void IngameGui::ok_pressed_share_added_coins() {
    setActive(share_us_panel, false);
    setActive(share_added_coins, false);
    playClick();
}

void IngameGui::Show_Banner() {
    BannerManager::instance().Show_Banner();
}

void IngameGui::Hide_Banner() {
    BannerManager::instance().Hide_Banner();
}

void IngameGui::show_ad_without_date_checker(std::string ad_is) {
    // The game:: is needed: unqualified, the name would be found as this one-argument member
    // first, and the call would not compile.
    game::show_ad_without_date_checker(runtime(), ad_is);
}

void IngameGui::show_ad_with_date_checker(std::string ad_is) {
    game::show_ad_with_date_checker(runtime(), ad_is);
}

void IngameGui::describe(qv::TypeBuilder<IngameGui>& t) {
    t.base<qv::Behaviour>();
    // Joy_stick and Joy_Stick are two different fields: the first is handled by setCatchesTouches
    // around a reload, the second by setJoystickUsable around a pause.
    t.field("_GameStarterScript", &IngameGui::_GameStarterScript)
        .field("Hit_Button", &IngameGui::Hit_Button)
        .field("dEFEND_bTN", &IngameGui::dEFEND_bTN)
        .field("MAinCamera", &IngameGui::MAinCamera)
        .field("SecondCamera", &IngameGui::SecondCamera)
        .field("Second_Cams_Left", &IngameGui::Second_Cams_Left)
        .field("SecondCams_Right", &IngameGui::SecondCams_Right)
        .field("Joy_stick", &IngameGui::Joy_stick)
        .field("Joy_stick_handle", &IngameGui::Joy_stick_handle)
        .field("Joy_Stick", &IngameGui::Joy_Stick)
        .field("JoyStick_Obj_Outer", &IngameGui::JoyStick_Obj_Outer)
        .field("UI_Buttons_Game", &IngameGui::UI_Buttons_Game)
        .field("Big_punch", &IngameGui::Big_punch)
        .field("ingame_panel", &IngameGui::ingame_panel)
        .field("level_fail_panel", &IngameGui::level_fail_panel)
        .field("level_success_panel", &IngameGui::level_success_panel)
        .field("store_panel", &IngameGui::store_panel)
        .field("loading_panel", &IngameGui::loading_panel)
        .field("pause_panel", &IngameGui::pause_panel)
        .field("rate_us_panel", &IngameGui::rate_us_panel)
        .field("rate_us_check_panel", &IngameGui::rate_us_check_panel)
        .field("share_us_panel", &IngameGui::share_us_panel)
        .field("doubled_panel", &IngameGui::doubled_panel)
        .field("share_added_coins", &IngameGui::share_added_coins)
        .field("nec_panel", &IngameGui::nec_panel)
        .field("help_panel", &IngameGui::help_panel)
        .field("controls", &IngameGui::controls)
        .field("intant_power_go", &IngameGui::intant_power_go)
        .field("rank_reward_show_panel", &IngameGui::rank_reward_show_panel)
        .field("reload_btn", &IngameGui::reload_btn)
        .field("BossHealthBar", &IngameGui::BossHealthBar)
        .field("vocals_sound", &IngameGui::vocals_sound)
        .field("ingame_collect_coins", &IngameGui::ingame_collect_coins)
        .field("time_remain_text", &IngameGui::time_remain_text)
        .field("power_count", &IngameGui::power_count)
        .field("medi_kit_count", &IngameGui::medi_kit_count)
        .field("Butt_Kick_Text", &IngameGui::Butt_Kick_Text)
        .field("game_end_total_coins", &IngameGui::game_end_total_coins)
        .field("game_end_total_time", &IngameGui::game_end_total_time)
        .field("game_end_enemies_killed", &IngameGui::game_end_enemies_killed)
        .field("double_coins_text", &IngameGui::double_coins_text)
        .field("rank_number", &IngameGui::rank_number)
        .field("bullets", &IngameGui::bullets)
        .field("boss_image_bar_to_fill", &IngameGui::boss_image_bar_to_fill)
        .field("Hurricane_Refresh_Content", &IngameGui::Hurricane_Refresh_Content)
        .field("Sword_Refresh_Content", &IngameGui::Sword_Refresh_Content)
        .field("time_remain", &IngameGui::time_remain)
        .field("total_coins", &IngameGui::total_coins)
        .field("level_coins", &IngameGui::level_coins)
        .field("enemies_killed", &IngameGui::enemies_killed)
        .field("level_no", &IngameGui::level_no)
        .field("game_status", &IngameGui::game_status)
        .field("game_ended_bool", &IngameGui::game_ended_bool)
        .field("total_power_packs", &IngameGui::total_power_packs)
        .field("total_medic_packs", &IngameGui::total_medic_packs)
        .field("total_Butt_Kicks", &IngameGui::total_Butt_Kicks)
        .field("store_controller", &IngameGui::store_controller)
        .field("game_manager_script", &IngameGui::game_manager_script)
        .field("ads_obj", &IngameGui::ads_obj)
        .field("is_Waiting_For_Hurricane", &IngameGui::is_Waiting_For_Hurricane)
        .field("waitTime_For_Hurricane", &IngameGui::waitTime_For_Hurricane)
        .field("once_Hurricane", &IngameGui::once_Hurricane)
        .field("time_Remaining_Hurricane", &IngameGui::time_Remaining_Hurricane)
        .field("is_Waiting_For_Sword", &IngameGui::is_Waiting_For_Sword)
        .field("waitTime_For_Sword", &IngameGui::waitTime_For_Sword)
        .field("once_Sword", &IngameGui::once_Sword)
        .field("time_Remaining_Sword", &IngameGui::time_Remaining_Sword)
        .field("isMusicMute", &IngameGui::isMusicMute)
        .field("isSoundMute", &IngameGui::isSoundMute);
    // Several of these names are used as strings elsewhere: GameManager sends game_ended and
    // make_controls_false, and UpdateBossHealthBar invokes HideOnDestroy. A name changed here has
    // to be changed there too.
    t.method("game_ended", &IngameGui::game_ended)
        .method("calculate_scores", &IngameGui::calculate_scores)
        .method("check_for_rank", &IngameGui::check_for_rank)
        .method("Updates_ingame_coins", &IngameGui::Updates_ingame_coins)
        .method("update_time_gui", &IngameGui::update_time_gui)
        .method("restart_btn_pressed", &IngameGui::restart_btn_pressed)
        .method("home_btn_pressed", &IngameGui::home_btn_pressed)
        .method("next_btn_pressed", &IngameGui::next_btn_pressed)
        .method("reward_video_add_coins", &IngameGui::reward_video_add_coins)
        .method("ok_pressed_doubled", &IngameGui::ok_pressed_doubled)
        .method("rank_reward_show_back", &IngameGui::rank_reward_show_back)
        .method("game_pause", &IngameGui::game_pause)
        .method("resume_pressed", &IngameGui::resume_pressed)
        .method("open_help_panel", &IngameGui::open_help_panel)
        .method("resume_help", &IngameGui::resume_help)
        .method("medic_presssed", &IngameGui::medic_presssed)
        .method("intant_power_btn_pressed", &IngameGui::intant_power_btn_pressed)
        .method("back_of_store_ingame", &IngameGui::back_of_store_ingame)
        .method("open_nec", &IngameGui::open_nec)
        .method("Refresh_Hurricane", &IngameGui::Refresh_Hurricane)
        .method("Refresh_Sword", &IngameGui::Refresh_Sword)
        .method("Remove_Ui_Buttons", &IngameGui::Remove_Ui_Buttons)
        .method("Make_Ui_Buttons_True", &IngameGui::Make_Ui_Buttons_True)
        .method("make_controls_false", &IngameGui::make_controls_false)
        .method("DeactiveIngamePanel", &IngameGui::DeactiveIngamePanel)
        .method("setActiveIngamePanel", &IngameGui::setActiveIngamePanel)
        .method("display_bullets", &IngameGui::display_bullets)
        .method("reload_btn_active", &IngameGui::reload_btn_active)
        .method("reload_btn_pressed", &IngameGui::reload_btn_pressed)
        .method("show_reload_btn", &IngameGui::show_reload_btn)
        .method("ShowBossHealthBar", &IngameGui::ShowBossHealthBar)
        .method("UpdateBossHealthBar", &IngameGui::UpdateBossHealthBar)
        .method("HideOnDestroy", &IngameGui::HideOnDestroy)
        .method("music_clicked", &IngameGui::music_clicked)
        .method("sound_clicked", &IngameGui::sound_clicked)
        .method("oprn_rate_check", &IngameGui::oprn_rate_check)
        .method("check_is_heyzap_avail", &IngameGui::check_is_heyzap_avail)
        .method("yes_or_no", &IngameGui::yes_or_no)
        .method("rate_us_clossed", &IngameGui::rate_us_clossed)
        .method("rate_us_pressed", &IngameGui::rate_us_pressed)
        .method("simple_rate_us", &IngameGui::simple_rate_us)
        .method("share_game", &IngameGui::share_game)
        .method("more_game_pressed", &IngameGui::more_game_pressed)
        .method("fb_link", &IngameGui::fb_link)
        .method("share_add_coins", &IngameGui::share_add_coins)
        .method("share_close_btn", &IngameGui::share_close_btn)
        .method("ok_pressed_share_added_coins", &IngameGui::ok_pressed_share_added_coins)
        .method("Show_Banner", &IngameGui::Show_Banner)
        .method("Hide_Banner", &IngameGui::Hide_Banner)
        .method("show_ad_without_date_checker", &IngameGui::show_ad_without_date_checker)
        .method("show_ad_with_date_checker", &IngameGui::show_ad_with_date_checker);
}

}  // namespace game

/*
 * Runs the main menu as a set of panels that button handlers switch on and off. start picks the
 * first panel from a return flag and the stored language. Level presses meet in level_btn_pressed,
 * which records the level, and startLevel hands the load to loading_text. Mute changes go through
 * setMusic and setSound, which keep the flag and the stored preference alike. The exit and rating
 * handlers share one stored answer and leave the game through quit.
 */
#include "game/menus/main_menu_1.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "engine/services/url_opener.h"
#include "engine/ui/event_system.h"
#include "game/ads/BannerManager.h"
#include "game/ads/interstitial_requests.h"
#include "game/ads/links.h"
#include "game/level/scene_switches.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/menus/LevelUnlockedHandler.h"
#include "game/menus/Share.h"
#include "game/menus/character_selection.h"
#include "game/menus/loading_text.h"
#include "game/model/game_data.h"
#include "game/model/interface_sounds.h"

namespace game {

namespace {
constexpr int kMenuFrameRate = 60;
}

void main_menu_1::awake() {
    qv::Runtime& rt = runtime();
    // level_btn_pressed sets time to 0 and a successful load does not restore it, so the menu
    // starts it again here.
    rt.setTimeScale(1);
    qv::Application::of(rt).setTargetFrameRate(kMenuFrameRate);
    ads_obj = qv::Ref<qv::GameObject>(rt.findWithTag("ads_obj"));
}

void main_menu_1::start() {
    qv::Runtime& rt = runtime();
    qv::Prefs& prefs = qv::Prefs::of(rt);
    set_player_prefs();
    // The mute preferences are seeded before they are read. "yes" means muted, and other text
    // counts as not muted.
    prefs.seedString("Music", "no");
    prefs.seedString("Sound", "no");
    isMusicMute = prefs.getString("Music") == "yes";
    isSoundMute = prefs.getString("Sound") == "yes";
    level_no = game_data::Instance().get_level_no();
    // Three openings: a set return flag goes to level selection, a language already stored to the
    // main menu, and otherwise the language list shows. The flag is cleared once used, so it
    // steers a single start.
    if (coming_from_inner_scene) {
        setActive(main_menu_panel, false);
        setActive(level_selection_panel, true);
        coming_from_inner_scene = false;
    } else if (prefs.hasKey("language_selected")) {
        setActive(languages_panel, false);
        setActive(main_menu_panel, true);
        Hide_Banner();
    } else {
        // Stored before the player picks, so the next start goes to the main menu even if the list
        // was left without a choice.
        prefs.setInt("language_selected", 1);
        setActive(languages_panel, true);
        setActive(main_menu_panel, false);
        Show_Banner();
    }
    qv::Application& app = qv::Application::of(rt);
    app.setSleepTimeout(qv::Application::kNeverSleep);
    app.setOrientation(qv::ScreenOrientation::AutoRotation);
    total_coins = prefs.getInt("total_coins");
}

void main_menu_1::set_player_prefs() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    prefs.seedInt("Intant_Power_Kill", 0);
    prefs.seedInt("Player_Medic", 0);
    prefs.seedInt("first_time", 0);
}

void main_menu_1::play_btn_presssed() {
    setActive(main_menu_panel, false);
    setActive(level_selection_panel, true);
    playClick();
    for (auto& decoration : anim)
        setActive(decoration, false);
    setActive(close_btn, false);
}

void main_menu_1::play_btn_presssed_G3() {
    setActive(main_menu_panel, false);
    setActive(character_selection, true);
    playClick();
    for (auto& decoration : anim)
        setActive(decoration, false);
}

void main_menu_1::open_character_selection() {
    Hide_Banner();
    setActive(main_menu_panel, false);
    setActive(character_selection, true);
    playClick();
}

void main_menu_1::back_pressed_character() {
    Hide_Banner();
    setActive(character_selection, false);
    setActive(main_menu_panel, true);
}

// Gives the fighter panel's component while that panel is active in the hierarchy, else null, so
// callers skip a closed panel. The field character_selection hides the class of the same name in
// here, hence the game:: prefix.
game::character_selection* main_menu_1::openFighterPanel() const {
    if (!character_selection || !character_selection->activeInHierarchy()) return nullptr;
    return character_selection->getComponent<game::character_selection>();
}

// The weapon panel opens without closing the fighter panel, so an open fighter panel gets
// make_character_disable first.
void main_menu_1::open_weapon_selection() {
    if (game::character_selection* fighters = openFighterPanel())
        fighters->make_character_disable();
    setActive(Weapon_Selection, true);
    playClick();
}

// Goes back to the fighter panel, not the main menu, even when play_btn_presssed opened the levels
// straight from the menu.
void main_menu_1::back_of_level_selection_pressed() {
    Hide_Banner();
    setActive(level_selection_panel, false);
    setActive(character_selection, true);
    setActive(close_btn, true);
    playClick();
}

void main_menu_1::setting_btn_pressed() {
    playClick();
    setActive(main_menu_panel, false);
    setActive(setting_menu_panel, true);
    show_ad_with_date_checker(runtime(), "");
}

void main_menu_1::back_of_settings_panel() {
    Hide_Banner();
    playClick();
    setActive(setting_menu_panel, false);
    setActive(main_menu_panel, true);
}

// Opens over the current panel, which stays active.
void main_menu_1::open_store() {
    playClick();
    setActive(store_panel, true);
    if (game::character_selection* fighters = openFighterPanel())
        fighters->make_character_disable();
}

void main_menu_1::nec_open() {
    setActive(nec_panel, true);
    if (game::character_selection* fighters = openFighterPanel()) fighters->Disable_EveryThing();
    playClick();
}

void main_menu_1::language_change() {
    // The star marks the language in use: the scene's own star stays on English, and a press
    // moves it only for the visit it was made in.
    const int chosen = qv::Prefs::of(runtime()).getInt("language_selected");
    // Language ids start at 1: a stored 3 marks element 2, and an id outside the list marks none.
    for (size_t i = 0; i < Languages_click.size(); ++i)
        setActive(Languages_click[i], static_cast<int>(i) + 1 == chosen);
    setActive(languages_panel, true);
    setActive(main_menu_panel, false);
    playClick();
}

void main_menu_1::show_pop_up() {
    setActive(rate_us_panel, true);
}

void main_menu_1::LockedButtonClicked() {
    playLockedClick();
}

// Records the chosen level here and in game_data, then loads the level scene. The level is taken
// as given: level_buttons compares it with the unlocked count before calling.
void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    game_data::Instance().level_no = level_no_pressed;
    setActive(level_selection_panel, false);
    startLevel();
    // Time is frozen after startLevel, so loading_text notes the running time scale and can
    // restore it if the load fails. The load goes on while frozen because it counts frames.
    runtime().setTimeScale(0);
    playClick();
}

// Serves buttons that pass no number: the level comes from the LevelUnlockedHandler of the button
// selected in the event system. With no event system, selection or handler it logs an error and
// returns before anything changes.
void main_menu_1::level_btn_pressed_2() {
    qv::EventSystem* events = qv::EventSystem::current();
    qv::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    const auto* handler = selected ? selected->getComponent<LevelUnlockedHandler>() : nullptr;
    if (!handler) {
        qv::log::error("main_menu_1: the selected button has no LevelUnlockedHandler");
        return;
    }
    level_btn_pressed(handler->MyLevel);
}

// Starts the level scene without choosing a level or freezing time.
void main_menu_1::play_btn_level() {
    startLevel();
}

void main_menu_1::startLevel() {
    // Activated first, so that loading_text's onEnable can clear `loaded` and hide its `objs`
    // before the load is under way.
    setActive(loading_panel, true);
    if (loading_panel)
        if (auto* loader = loading_panel->getComponent<loading_text>())
            loader->start_loading(kLevelScene);
}

// Undoes the hiding done by level_btn_pressed; the time scale is put back by loading_text itself.
void main_menu_1::level_loading_failed() {
    setActive(level_selection_panel, true);
}

// The id is stored before the texts are told, so whatever reads the preference during the change
// finds the new one. Without a manager the panels still switch.
void main_menu_1::language_selection_panel(int lang_id) {
    qv::Prefs::of(runtime()).setInt("language_selected", lang_id);
    if (Language_Changer_Manager* texts = Language_Changer_Manager::instance.get().get())
        texts->language_has_been_changed();
    setActive(languages_panel, false);
    setActive(main_menu_panel, true);
    playClick();
}

// Marks the pressed button and closes the list without storing a language id;
// language_selection_panel does that.
void main_menu_1::language_has_been_changed() {
    Hide_Banner();
    for (auto& tick : Languages_click)
        setActive(tick, false);
    qv::EventSystem* events = qv::EventSystem::current();
    if (qv::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr) {
        // The tick is the first child of the pressed button's first child; a button built
        // otherwise gets none, and the panels still switch.
        qv::Transform* frame =
            pressed->transform()->childCount() ? pressed->transform()->getChild(0) : nullptr;
        if (frame && frame->childCount()) frame->getChild(0)->gameObject()->setActive(true);
    }
    setActive(languages_panel, false);
    setActive(main_menu_panel, true);
    playClick();
}

// Flag and preference change together, since start reads the flag back from "Music". The button
// may be null; otherwise it is sent the message named here, which differs from the one in
// setSound.
void main_menu_1::setMusic(bool muted, qv::GameObject* button) {
    isMusicMute = muted;
    qv::Prefs::of(runtime()).setString("Music", muted ? "yes" : "no");
    if (button) button->sendMessage("sprite_swap");
}

void main_menu_1::setSound(bool muted, qv::GameObject* button) {
    isSoundMute = muted;
    qv::Prefs::of(runtime()).setString("Sound", muted ? "yes" : "no");
    if (button) button->sendMessage("sprite_swap2");
}

void main_menu_1::music_clicked(qv::GameObject* button) {
    playClick();
    setMusic(!isMusicMute, button);
}

// Pressing the side already in effect does nothing, not even a click.
void main_menu_1::music_clicked_off(qv::GameObject* button) {
    if (isMusicMute) return;
    playClick();
    setMusic(true, button);
}

void main_menu_1::music_clicked_on(qv::GameObject* button) {
    if (!isMusicMute) return;
    playClick();
    setMusic(false, button);
}

void main_menu_1::sound_clicked(qv::GameObject* button) {
    playClick();
    setSound(!isSoundMute, button);
}

// Unlike the music pair, this and sound_clicked_off do not call playClick.
void main_menu_1::sound_clicked_on(qv::GameObject* button) {
    if (isSoundMute) setSound(false, button);
}

void main_menu_1::sound_clicked_off(qv::GameObject* button) {
    if (!isSoundMute) setSound(true, button);
}

// The stored answer decides: with -1 the first press opens the rating panel and a second one
// quits; 1 opens the panel on every press; other values quit at once.
void main_menu_1::exit_rate() {
    playClick();
    setActive(main_menu_panel, false);
    show_ad_with_date_checker(runtime(), "");
    const int answer = qv::Prefs::of(runtime()).getInt("yes_no_rate_us");
    if (!once && answer == -1) {
        setActive(rate_us_panel, true);
        once = true;
        return;
    }
    if (answer == 1)
        setActive(rate_us_panel, true);
    else
        quit();
}

// 0 stores a refusal and quits; 1 stores agreement and opens the rating panel, leaving the
// quitting to its close button. exit_rate reads the stored answer on a later press. Other values
// change nothing.
void main_menu_1::yes_or_no(int temp) {
    if (temp == 0) {
        setActive(want_to_rate, false);
        qv::Prefs::of(runtime()).setInt("yes_no_rate_us", 0);
        quit();
    } else if (temp == 1) {
        setActive(want_to_rate, false);
        qv::Prefs::of(runtime()).setInt("yes_no_rate_us", 1);
        setActive(rate_us_panel, true);
    }
}

// Closing the rating panel quits the game, also when show_pop_up opened it.
void main_menu_1::close_btn_rate_us() {
    playClick();
    quit();
}

void main_menu_1::close_btn_share_us() {
    playClick();
    quit();
}

void main_menu_1::close_share_btn() {
    playClick();
    setActive(share_panel, false);
    quit();
}

void main_menu_1::rate_us_main_menu() {
    playClick();
    qv::Prefs::of(runtime()).setInt("rate_us_pressed", 1);
    qv::UrlOpener::open(links::rate_us_link.get());
}

void main_menu_1::quit() {
    qv::Application::of(runtime()).quit();
}

// The link is read at the press, so a value changed since the menu started is the one used.
void main_menu_1::more_game_pressed() {
    playClick();
    qv::UrlOpener::open(links::more_games_link.get());
}

void main_menu_1::more_game_pressed_1() {
    playClick();
    qv::UrlOpener::open(links::more_games_link1.get());
}

void main_menu_1::fb_link() {
    playClick();
    qv::UrlOpener::open(links::fb_link.get());
}

void main_menu_1::privacy_link() {
    playClick();
    qv::UrlOpener::open(links::privacy_link.get());
}

// Without a Share object to be found, the press only clicks.
void main_menu_1::simple_share() {
    if (Share* share = runtime().findObjectOfType<Share>()) share->share_game();
    playClick();
}

void main_menu_1::Show_Banner() {
    BannerManager::instance().Show_Banner();
}

void main_menu_1::Hide_Banner() {
    BannerManager::instance().Hide_Banner();
}

// Registers fields and methods under string names. These are separate from the C++ identifiers, so
// a rename has to change both for the two to agree. Helpers such as startLevel and quit are not
// registered.
void main_menu_1::describe(qv::TypeBuilder<main_menu_1>& t) {
    t.base<qv::Behaviour>();
    t.field("languages_panel", &main_menu_1::languages_panel)
        .field("main_menu_panel", &main_menu_1::main_menu_panel)
        .field("character_selection", &main_menu_1::character_selection)
        .field("Weapon_Selection", &main_menu_1::Weapon_Selection)
        .field("level_selection_panel", &main_menu_1::level_selection_panel)
        .field("setting_menu_panel", &main_menu_1::setting_menu_panel)
        .field("store_panel", &main_menu_1::store_panel)
        .field("nec_panel", &main_menu_1::nec_panel)
        .field("rate_us_panel", &main_menu_1::rate_us_panel)
        .field("want_to_rate", &main_menu_1::want_to_rate)
        .field("share_panel", &main_menu_1::share_panel)
        .field("loading_panel", &main_menu_1::loading_panel)
        .field("close_btn", &main_menu_1::close_btn)
        .field("Languages_click", &main_menu_1::Languages_click)
        .field("anim", &main_menu_1::anim)
        .field("isMusicMute", &main_menu_1::isMusicMute)
        .field("isSoundMute", &main_menu_1::isSoundMute)
        .field("total_coins", &main_menu_1::total_coins)
        .field("level_no", &main_menu_1::level_no)
        .field("once", &main_menu_1::once)
        .field("ads_obj", &main_menu_1::ads_obj);
    t.method("set_player_prefs", &main_menu_1::set_player_prefs)
        .method("play_btn_presssed", &main_menu_1::play_btn_presssed)
        .method("play_btn_presssed_G3", &main_menu_1::play_btn_presssed_G3)
        .method("open_character_selection", &main_menu_1::open_character_selection)
        .method("back_pressed_character", &main_menu_1::back_pressed_character)
        .method("open_weapon_selection", &main_menu_1::open_weapon_selection)
        .method("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed)
        .method("setting_btn_pressed", &main_menu_1::setting_btn_pressed)
        .method("back_of_settings_panel", &main_menu_1::back_of_settings_panel)
        .method("open_store", &main_menu_1::open_store)
        .method("nec_open", &main_menu_1::nec_open)
        .method("language_change", &main_menu_1::language_change)
        .method("show_pop_up", &main_menu_1::show_pop_up)
        .method("LockedButtonClicked", &main_menu_1::LockedButtonClicked)
        .method("level_btn_pressed", &main_menu_1::level_btn_pressed)
        .method("level_btn_pressed_2", &main_menu_1::level_btn_pressed_2)
        .method("play_btn_level", &main_menu_1::play_btn_level)
        .method("level_loading_failed", &main_menu_1::level_loading_failed)
        .method("language_selection_panel", &main_menu_1::language_selection_panel)
        .method("language_has_been_changed", &main_menu_1::language_has_been_changed)
        .method("music_clicked", &main_menu_1::music_clicked)
        .method("music_clicked_off", &main_menu_1::music_clicked_off)
        .method("music_clicked_on", &main_menu_1::music_clicked_on)
        .method("sound_clicked", &main_menu_1::sound_clicked)
        .method("sound_clicked_on", &main_menu_1::sound_clicked_on)
        .method("sound_clicked_off", &main_menu_1::sound_clicked_off)
        .method("exit_rate", &main_menu_1::exit_rate)
        .method("yes_or_no", &main_menu_1::yes_or_no)
        .method("close_btn_rate_us", &main_menu_1::close_btn_rate_us)
        .method("close_btn_share_us", &main_menu_1::close_btn_share_us)
        .method("close_share_btn", &main_menu_1::close_share_btn)
        .method("rate_us_main_menu", &main_menu_1::rate_us_main_menu)
        .method("more_game_pressed", &main_menu_1::more_game_pressed)
        .method("more_game_pressed_1", &main_menu_1::more_game_pressed_1)
        .method("fb_link", &main_menu_1::fb_link)
        .method("privacy_link", &main_menu_1::privacy_link)
        .method("simple_share", &main_menu_1::simple_share)
        .method("Show_Banner", &main_menu_1::Show_Banner)
        .method("Hide_Banner", &main_menu_1::Hide_Banner);
}

}  // namespace game

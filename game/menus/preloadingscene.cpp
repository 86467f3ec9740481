/*
 * Prepares the first run and holds the menu scene back until the loading bar is done. awake
 * settles the starting coins and the country switch, which start then uses while it records
 * consent, seeds the preferences and begins the background load. The load finishes unseen, and
 * now_start lets the scene take over. The flag releaseWanted_ joins the two sides, so now_start
 * may come before or after the load begins.
 */
#include "game/menus/preloadingscene.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "game/ads/read_date.h"
#include "game/level/GameManager1.h"
#include "game/level/show_values.h"

namespace game {

namespace {
constexpr int kDevelopmentCoins = 999999;
constexpr int kFewDevelopmentCoins = 20;
constexpr int kReleaseCoins = 10;
// Any date counts as released.
constexpr int kDevelopmentReleaseYear = 2010;
}  // namespace

// Both branches overwrite default_coins and can_ignour_country, so values set on the component in
// the scene do not survive. This has to happen before start, which reads both.
void preloadingscene::awake() {
    if (qv::Application::isDevelopmentBuild()) {
        MakeTestingModeEnable();
        return;
    }
    can_ignour_country = false;
    default_coins = kReleaseCoins;
}

void preloadingscene::MakeTestingModeEnable() {
    if (date_checker && !doNotAlterDateChecker)
        if (auto* checker = date_checker->getComponent<read_date>()) {
            // The year is set before the check is run, so that it is in place when the check
            // starts.
            checker->expected_year = kDevelopmentReleaseYear;
            checker->Check_For_Release();
        }
    can_ignour_country = true;
    // This choice does not depend on the date switch: doNotIncreaseCoins gives 20 coins, otherwise
    // 999999.
    default_coins = doNotIncreaseCoins ? kFewDevelopmentCoins : kDevelopmentCoins;
}

void preloadingscene::start() {
    // This call already shows the loading panel through consent_taken and start_loading, before
    // the load below exists.
    yes_consent(true);
    ignore_country = can_ignour_country;
    set_player_prefs();
    asyncOperation = qv::SceneManager::of(runtime()).loadAsync(kMenuScene);
    // Takes over a release asked for before this point; otherwise false keeps the loaded menu
    // waiting for now_start.
    asyncOperation->allowSceneActivation = releaseWanted_;
    // Consent is on record now, so the dialog never shows.
    if (qv::AdMediation::of(runtime()).userConsentWasSet()) {
        if (dialog) dialog->setActive(false);
        consent_taken();
    }
}

void preloadingscene::yes_consent(bool temp) {
    qv::AdMediation::of(runtime()).setUserConsent(temp);
    if (dialog) dialog->setActive(false);
    consent_taken();
}

// Reached from yes_consent and again from start, so both steps have to bear being repeated.
void preloadingscene::consent_taken() {
    qv::AdMediation::of(runtime()).initialize();
    start_loading();
}

void preloadingscene::start_loading() {
    if (loading_panel) loading_panel->setActive(true);
}

// The wish is stored first because asyncOperation is null until start has begun the load.
void preloadingscene::now_start() {
    releaseWanted_ = true;
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

// Seeding fills in starting values and leaves a returning player's stored ones in place, so
// changing a number here affects new players only.
void preloadingscene::set_player_prefs() {
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    for (int level = 1; level <= 5; ++level)
        prefs.seedInt("level_no_" + std::to_string(level) + "_fail_count", 1);
    prefs.seedInt("Admob_ad_count", 1);
    prefs.seedInt("Unity_ad_count", 1);
    prefs.seedInt("Home_ad_count", 1);
    prefs.seedInt("Reward_ad_count", 1);
    prefs.seedInt("level_start_count", 1);
    prefs.seedInt("consent", -1);
    prefs.seedString("which_country", "");
    prefs.seedFloat("fake_loading_time_factor", 6.0f);
    // Uses the amount chosen in awake, for example 10 in a release build.
    prefs.seedInt("total_coins", default_coins);
    prefs.seedFloat("level_end_total_fps", 60.0f);
    prefs.seedFloat("sen_value", 0.5f);
    prefs.seedInt("air_strike_count", 2);
    prefs.seedInt("medic_pack_count", 3);
    prefs.seedInt("yes_no_rate_us", can_show_direct_rate_us ? 1 : -1);
    // A true result means the value was just seeded, so the volume in memory is set to the same
    // 0.5. When a value was already stored, the one in memory is left alone.
    if (prefs.seedFloat("sound_value", 0.5f)) GameManager1::sound_volume = 0.5f;
    if (prefs.seedFloat("music_value", 0.5f)) GameManager1::music_volume = 0.5f;
    prefs.seedInt("grenade_count", 2);
    prefs.seedInt("tut", 0);
    prefs.seedInt("rate_us_pressed", 0);
    // Comes last, once the values above are in place.
    show_values::show_all(runtime());
}

void preloadingscene::describe(qv::TypeBuilder<preloadingscene>& t) {
    t.base<qv::Behaviour>();
    t.field("can_show_direct_rate_us", &preloadingscene::can_show_direct_rate_us)
        .field("can_ignour_country", &preloadingscene::can_ignour_country)
        .field("doNotIncreaseCoins", &preloadingscene::doNotIncreaseCoins)
        .field("doNotAlterDateChecker", &preloadingscene::doNotAlterDateChecker)
        .field("loading_panel", &preloadingscene::loading_panel)
        .field("dialog", &preloadingscene::dialog)
        .field("date_checker", &preloadingscene::date_checker)
        .field("default_coins", &preloadingscene::default_coins);
    t.method("yes_consent", &preloadingscene::yes_consent)
        .method("consent_taken", &preloadingscene::consent_taken)
        .method("start_loading", &preloadingscene::start_loading)
        .method("now_start", &preloadingscene::now_start)
        .method("set_player_prefs", &preloadingscene::set_player_prefs)
        .method("MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable);
}

}  // namespace game

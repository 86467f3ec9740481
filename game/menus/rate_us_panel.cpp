/*
 * Carries out the rating prompt's actions on the link opener, the preferences, the banner and the
 * application. Both rating methods share openStorePage and differ in what follows: one hides the
 * banner and leaves this object active, the other deactivates it.
 */
#include "game/menus/rate_us_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "engine/services/url_opener.h"
#include "game/ads/BannerManager.h"
#include "game/ads/links.h"

namespace game {

namespace {
// Stores 1 under rate_us_pressed as soon as the link has been handed over; whether the player went
// on to rate is not known here.
void openStorePage(qv::Runtime& rt) {
    qv::UrlOpener::open(links::rate_us_link.get());
    qv::Prefs::of(rt).setInt("rate_us_pressed", 1);
}
}  // namespace

void rate_us_panel::rate_us_pressed() {
    openStorePage(runtime());
    Hide_Banner();
}

void rate_us_panel::rate_us_ingame_pressed() {
    openStorePage(runtime());
    gameObject()->setActive(false);
}

void rate_us_panel::close_ingame_pressed() {
    gameObject()->setActive(false);
}

void rate_us_panel::close_main_menu_pressed() {
    qv::Application::of(runtime()).quit();
}

void rate_us_panel::Show_Banner() {
    BannerManager::instance().Show_Banner();
}

void rate_us_panel::Hide_Banner() {
    BannerManager::instance().Hide_Banner();
}

void rate_us_panel::describe(qv::TypeBuilder<rate_us_panel>& t) {
    t.base<qv::Behaviour>();
    t.method("rate_us_pressed", &rate_us_panel::rate_us_pressed)
        .method("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed)
        .method("close_ingame_pressed", &rate_us_panel::close_ingame_pressed)
        .method("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed)
        .method("Show_Banner", &rate_us_panel::Show_Banner)
        .method("Hide_Banner", &rate_us_panel::Hide_Banner);
}

}  // namespace game

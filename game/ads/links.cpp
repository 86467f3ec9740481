/*
 * Fills the class-wide store, privacy and social addresses from the scene's fields, so that other
 * code can read them without holding a links object. On iPhone the store addresses are built from
 * a fixed prefix; elsewhere plate_form chooses between the Amazon and Android sets.
 */
#include "game/ads/links.h"

#include "engine/services/application.h"

namespace game {

namespace {
constexpr const char* kIosStore = "itms-apps://itunes.apple.com/app/";
}

void links::awake() {
    assign();
}

void links::start() {
    // Repeats the work of awake; assign only overwrites, so a second run with the same fields
    // changes nothing.
    assign();
}

void links::assign() {
    // The common values go first, because the iPhone branch below replaces more_games_link1
    // afterwards.
    more_games_link1 = fixed_more_games_link1;
    privacy_link = fixed_privacy_link;
    fb_link = fixed_fb_link;
    if (qv::Application::platform() == qv::Platform::IPhone) {
        // The ios fields hold only what follows the prefix, not a whole address.
        rate_us_link = kIosStore + ios_rate_app;
        more_games_link = kIosStore + ios_more_app;
        more_games_link1 = kIosStore + ios_more_app;
        return;
    }
    const bool amazon = plate_form == game_for::amazon;
    rate_us_link = amazon ? amazon_app_link : android_app_link;
    more_games_link = amazon ? amazon_more_games : android_more_games;
}

void links::describe(qv::TypeBuilder<links>& t) {
    t.base<qv::Behaviour>();
    t.field("plate_form", &links::plate_form)
        .field("android_app_link", &links::android_app_link)
        .field("android_more_games", &links::android_more_games)
        .field("ios_rate_app", &links::ios_rate_app)
        .field("ios_more_app", &links::ios_more_app)
        .field("amazon_app_link", &links::amazon_app_link)
        .field("amazon_more_games", &links::amazon_more_games)
        .field("fixed_more_games_link1", &links::fixed_more_games_link1)
        .field("fixed_privacy_link", &links::fixed_privacy_link)
        .field("fixed_fb_link", &links::fixed_fb_link);
}

}  // namespace game

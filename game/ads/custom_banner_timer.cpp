/*
 * Rotates promoted games through one banner, steered by BannerManager's show and hide events.
 * on_btn_banner() starts the rotation and close_btn_banner() ends it; both stop the running one
 * first, so there is at most one. The rotation leaves its current entry in rand, which open_link()
 * reads on a tap.
 */
#include "game/ads/custom_banner_timer.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/url_opener.h"
#include "game/ads/BannerManager.h"
#include "game/ads/feed_lookup.h"
#include "game/ads/promoted_games.h"

namespace game {

namespace {
constexpr float kSecondsPerGame = 3.0f;
}

bool custom_banner_timer::online() {
    return promotionsCanShow(runtime());
}

// Without a feed the scene's own entries stay as they are.
void custom_banner_timer::takeFeedGames() {
    Get_Data_From_Server* feed = findFeed(runtime());
    if (!feed) return;
    server_script = qv::Ref<qv::GameObject>(feed->gameObject());
    takeDownloadedGames(*feed, games_links, game_names, feedImages_);
}

void custom_banner_timer::showBanner(bool on) {
    if (banner_obj)
        banner_obj->setActive(on);
    else
        qv::log::dev("Banner obj not assigned");
}

void custom_banner_timer::awake() {
    gameObject()->tag = "custom_banner_timer";
    if (qv::AdMediation::of(runtime()).canShowAds())
        on_btn_banner();
    else
        showBanner(false);
}

void custom_banner_timer::onEnable() {
    // The handlers keep a reference and resolve it at each event, so one that outlives the banner
    // finds null instead of a dead object.
    auto self = qv::Ref<custom_banner_timer>(this);
    onShow_ = BannerManager::On_Show_Custom_Banner.subscribe([self] {
        if (custom_banner_timer* banner = self.get()) banner->on_btn_banner();
    });
    onHide_ = BannerManager::On_Hide_Custom_Banner.subscribe([self] {
        if (custom_banner_timer* banner = self.get()) banner->close_btn_banner();
    });
    // A network banner already on screen takes precedence over this one.
    qv::AdMediation& ads = qv::AdMediation::of(runtime());
    if (!ads.canShowAds() || ads.isBannerOnScreen())
        close_btn_banner();
    else
        on_btn_banner();
    takeFeedGames();
}

void custom_banner_timer::start() {
    if (!online()) close_btn_banner();
}

// Ends the subscriptions made in onEnable(); otherwise each new enabling would add another pair of
// handlers.
void custom_banner_timer::onDisable() {
    BannerManager::On_Show_Custom_Banner.unsubscribe(onShow_);
    BannerManager::On_Hide_Custom_Banner.unsubscribe(onHide_);
}

void custom_banner_timer::on_btn_banner() {
    // Without this, a second show event would leave two loops changing the same banner, each with
    // its own timing.
    stopCoroutine(rotation_);
    if (!online()) return close_btn_banner();
    rand = runtime().random().range(1, kGames + 1);
    // This can be reached while the object is inactive, and then no rotation is started.
    if (gameObject()->activeInHierarchy()) rotation_ = startCoroutine(rotate());
}

qv::Routine custom_banner_timer::rotate() {
    while (true) {
        showBanner(true);
        rand = runtime().random().range(1, kGames + 1);
        // Games the feed brought since the last turn join in.
        takeFeedGames();
        // The draw gives 1 to 5, so entry 0 is not shown. Each list is checked by itself because
        // their lengths may differ.
        const auto at = static_cast<size_t>(rand);
        if (icon) {
            if (at < game_images.size()) icon->sprite = game_images[at];
            // Null is assigned on purpose: it removes the previous game's downloaded picture,
            // which would otherwise cover this game's sprite.
            icon->texture = at < feedImages_.size() ? feedImages_[at] : nullptr;
        }
        if (game_name && at < game_names.size()) game_name->text = game_names[at];
        co_await qv::waitRealSeconds(kSecondsPerGame);
    }
}

void custom_banner_timer::close_btn_banner() {
    stopCoroutine(rotation_);
    showBanner(false);
}

void custom_banner_timer::open_link() {
    // A negative rand becomes a huge number in this cast and fails the size test, so nothing
    // opens.
    const auto at = static_cast<size_t>(rand);
    if (at < games_links.size()) qv::UrlOpener::open(games_links[at]);
}

void custom_banner_timer::describe(qv::TypeBuilder<custom_banner_timer>& t) {
    t.base<qv::Behaviour>();
    t.field("banner_obj", &custom_banner_timer::banner_obj)
        .field("icon", &custom_banner_timer::icon)
        .field("game_name", &custom_banner_timer::game_name)
        .field("game_images", &custom_banner_timer::game_images)
        .field("game_names", &custom_banner_timer::game_names)
        .field("games_links", &custom_banner_timer::games_links)
        .field("rand", &custom_banner_timer::rand)
        .field("server_script", &custom_banner_timer::server_script);
    t.method("on_btn_banner", &custom_banner_timer::on_btn_banner)
        .method("close_btn_banner", &custom_banner_timer::close_btn_banner)
        .method("open_link", &custom_banner_timer::open_link);
}

}  // namespace game

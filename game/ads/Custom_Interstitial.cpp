/*
 * Shows the game's own full-screen promotion and opens its link when it is tapped. The class event
 * leads to Show_Custom_Interstitial(), which picks an index, lets the feed replace the picture and
 * link at that index, and then raises the panel. That index stays in random_number_for_links, so
 * open_game() opens the link belonging to the picture on show. The scene's links and pictures act
 * as defaults for places the feed does not fill.
 */
#include "game/ads/Custom_Interstitial.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/url_opener.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/BannerManager.h"
#include "game/ads/feed_lookup.h"
#include "game/ads/interstitial_requests.h"

namespace game {

namespace {
// After the fifth picture the promotion picks among the first four.
constexpr int kPicturesBeforeRandom = 5;
}  // namespace

void Custom_Interstitial::start() {
    // A panel left active in the scene is put away until a promotion is asked for.
    hide();
}

void Custom_Interstitial::onEnable() {
    subscription_ =
        On_Show_Custom_Interstitial.subscribe([self = qv::Ref<Custom_Interstitial>(this)] {
            if (Custom_Interstitial* promotion = self.get()) promotion->Show_Custom_Interstitial();
        });
}

void Custom_Interstitial::onDisable() {
    On_Show_Custom_Interstitial.unsubscribe(subscription_);
}

void Custom_Interstitial::hide() {
    if (promotion_panel) promotion_panel->setActive(false);
}

// Overrides one place with the feed's link and picture, both or neither. If either is missing, or
// the link leads to this game itself, the place keeps what it had.
void Custom_Interstitial::takeFeedPicture(const Get_Data_From_Server& feed, int index) {
    std::optional<std::string> link = feed.get_inst_link(index);
    Get_Data_From_Server::TexturePtr picture = feed.get_inst_image(index);
    if (!link || !picture || feed.isOwnGame(*link)) return;
    const auto at = static_cast<size_t>(index);
    // Both lists grow just enough to hold the index and never shrink. With two links and index 4,
    // links grows to five entries, of which 2 and 3 are empty strings.
    if (links.size() <= at) links.resize(at + 1);
    if (feedImages_.size() <= at) feedImages_.resize(at + 1);
    links[at] = *link;
    feedImages_[at] = std::move(picture);
}

void Custom_Interstitial::Show_Custom_Interstitial() {
    qv::Runtime& rt = runtime();
    // Hiding here also takes down a panel that is still up from an earlier show.
    if (!promotionsCanShow(rt) || !qv::AdMediation::of(rt).canShowAds()) return hide();
    if (TimerImageObj) TimerImageObj->setActive(true);
    random_number_for_links = Get_Data_From_Server::inst_counter;
    // Only this exact counter value leads to a random pick; other values are used as they are.
    if (random_number_for_links == kPicturesBeforeRandom)
        random_number_for_links = rt.random().range(1, kPicturesBeforeRandom);
    if (Get_Data_From_Server* feed = findFeed(rt)) {
        server_obj = ads_obj = qv::Ref<qv::GameObject>(feed->gameObject());
        // Must come before the range check below, since the feed may lengthen links and so make
        // the index valid.
        if (random_number_for_links >= 0) takeFeedPicture(*feed, random_number_for_links);
        if (auto* counter = rt.findObjectOfType<Ads_Count_Analytics>())
            counter->Push_Ad_Data("home");
        feed->check_more_inst_images();
    }
    // A place with neither a scene default nor a feed game shows the first default.
    if (random_number_for_links < 0 || static_cast<size_t>(random_number_for_links) >= links.size())
        random_number_for_links = 0;
    // The index is not negative here, so the cast keeps its value. It can still lie past the end
    // when links is empty, which is why each later use checks the size.
    const auto at = static_cast<size_t>(random_number_for_links);
    custom_ins_started = true;
    // Takes down both the own and the network banner while the promotion is up; UI_Close_btn()
    // asks for them again.
    BannerManager::instance().Hide_Banner();
    if (inst_bg) {
        // The sprite changes only if the scene has a picture for this place, but the texture is
        // set each time, to null without a feed picture, so that one from an earlier show does not
        // stay.
        if (at < inst_images.size()) inst_bg->sprite = inst_images[at];
        inst_bg->texture = at < feedImages_.size() ? feedImages_[at] : nullptr;
    }
    if (promotion_panel) promotion_panel->setActive(true);
}

void Custom_Interstitial::open_game() {
    const auto at = static_cast<size_t>(random_number_for_links);
    // With no links nothing is opened, but the panel still closes.
    if (at < links.size()) qv::UrlOpener::open(links[at]);
    close_btn();
}

void Custom_Interstitial::open_privacy() {
    qv::UrlOpener::open(privacy_policy_link);
    close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
    // Unlike close_btn(), which open_game() and open_privacy() use, this way out also brings the
    // banner back.
    custom_ins_started = false;
    BannerManager::instance().Show_Banner();
    hide();
}

void Custom_Interstitial::close_btn() {
    custom_ins_started = false;
    hide();
}

void Custom_Interstitial::describe(qv::TypeBuilder<Custom_Interstitial>& t) {
    t.base<qv::Behaviour>();
    t.field("promotion_panel", &Custom_Interstitial::promotion_panel)
        .field("TimerImageObj", &Custom_Interstitial::TimerImageObj)
        .field("inst_bg", &Custom_Interstitial::inst_bg)
        .field("inst_images", &Custom_Interstitial::inst_images)
        .field("links", &Custom_Interstitial::links)
        .field("privacy_policy_link", &Custom_Interstitial::privacy_policy_link)
        .field("server_obj", &Custom_Interstitial::server_obj)
        .field("random_number_for_links", &Custom_Interstitial::random_number_for_links)
        .field("ads_obj", &Custom_Interstitial::ads_obj);
    // Registered by name so that reflection can find them, as a UiBinding on a button does.
    t.method("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
        .method("open_game", &Custom_Interstitial::open_game)
        .method("open_privacy", &Custom_Interstitial::open_privacy)
        .method("UI_Close_btn", &Custom_Interstitial::UI_Close_btn)
        .method("close_btn", &Custom_Interstitial::close_btn);
}

}  // namespace game

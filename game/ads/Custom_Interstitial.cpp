#include "game/ads/Custom_Interstitial.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/url_opener.h"
#include "game/ads/BannerManager.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/interstitial_requests.h"

namespace game {

namespace {
// After the fifth picture the promotion picks among the first four.
constexpr int kPicturesBeforeRandom = 5;
}  // namespace

void Custom_Interstitial::start() {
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

void Custom_Interstitial::Show_Custom_Interstitial() {
    qv::Runtime& rt = runtime();
    if (qv::Application::of(rt).internetReachability() == qv::NetworkReachability::NotReachable ||
        !qv::AdMediation::of(rt).canShowAds())
        return hide();
    if (TimerImageObj) TimerImageObj->setActive(true);
    random_number_for_links = Get_Data_From_Server::inst_counter;
    if (random_number_for_links == kPicturesBeforeRandom)
        random_number_for_links = rt.random().range(1, kPicturesBeforeRandom);
    // The scene's pictures and links are the defaults; a number past them shows the first.
    if (random_number_for_links < 0 ||
        static_cast<size_t>(random_number_for_links) >= inst_images.size())
        random_number_for_links = 0;
    custom_ins_started = true;
    BannerManager::instance().Hide_Banner();
    if (inst_bg && !inst_images.empty())
        inst_bg->sprite = inst_images[static_cast<size_t>(random_number_for_links)];
    if (promotion_panel) promotion_panel->setActive(true);
}

void Custom_Interstitial::open_game() {
    const auto at = static_cast<size_t>(random_number_for_links);
    if (at < links.size()) qv::UrlOpener::open(links[at]);
    close_btn();
}

void Custom_Interstitial::open_privacy() {
    qv::UrlOpener::open(privacy_policy_link);
    close_btn();
}

void Custom_Interstitial::UI_Close_btn() {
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
    t.method("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial)
        .method("open_game", &Custom_Interstitial::open_game)
        .method("open_privacy", &Custom_Interstitial::open_privacy)
        .method("UI_Close_btn", &Custom_Interstitial::UI_Close_btn)
        .method("close_btn", &Custom_Interstitial::close_btn);
}

}  // namespace game

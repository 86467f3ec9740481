/*
 * Turns a screen's request for an interstitial into a mediation call, the game's own promotion
 * event, or nothing. The date-checked entry adds only the read_date::dev_release gate and then
 * takes the same path as the unchecked one.
 */
#include "game/ads/interstitial_requests.h"

#include <utility>

#include "engine/services/application.h"
#include "game/ads/read_date.h"

namespace game {

std::optional<qv::Advertiser> named_advertiser(std::string_view ad_is) {
    static const std::pair<const char*, qv::Advertiser> kNamed[] = {
        {"unity", qv::Advertiser::Unity},   {"chartboost", qv::Advertiser::Chartboost},
        {"admob", qv::Advertiser::AdMob},   {"facebook", qv::Advertiser::Facebook},
        {"heyzap", qv::Advertiser::Heyzap}, {"applovin", qv::Advertiser::AppLovin}};
    // The match is exact and case-sensitive, so "Unity" or an empty name gives no advertiser and
    // the mediation chooses.
    for (const auto& [name, advertiser] : kNamed)
        if (ad_is == name) return advertiser;
    return std::nullopt;
}

void show_ad_without_date_checker(qv::Runtime& rt, std::string_view ad_is) {
    qv::AdMediation& ads = qv::AdMediation::of(rt);
    // Asked before availability, so a refusal here also keeps the game's own promotion from being
    // raised.
    if (!ads.canShowAds()) return;
    if (!ads.isInterstitialAvailable()) {
        const auto online = qv::Application::of(rt).internetReachability();
        if (online != qv::NetworkReachability::NotReachable) On_Show_Custom_Interstitial.invoke();
        return;
    }
    if (auto advertiser = named_advertiser(ad_is))
        ads.showInterstitial(*advertiser);
    else
        ads.showInterstitial();
}

void show_ad_with_date_checker(qv::Runtime& rt, std::string_view ad_is) {
    if (read_date::dev_release) show_ad_without_date_checker(rt, ad_is);
}

}  // namespace game

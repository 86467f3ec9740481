/*
 * Registers the ad components and one enum with the engine's type registry under fixed names.
 */
#include "game/ads/ads_types.h"

#include "engine/core/register.h"
#include "game/ads/Ads_Count_Analytics.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/BannerManager.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/can_enable.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/links.h"
#include "game/ads/read_date.h"
#include "game/ads/read_date_starter.h"
#include "game/ads/reward_video_interface.h"

namespace game {

void registerAdsTypes() {
    auto& reg = qv::types();
    // read_date is registered first and stands for the whole set, so a repeated call returns
    // without registering anything twice.
    if (reg.of<read_date>()) return;
    reg.addComponent<read_date>("read_date");
    reg.addComponent<BannerManager>("BannerManager");
    // The names and numbers are written out by hand, so a change to game_for has to be repeated
    // here.
    reg.addEnum<game_for>("game_for", {{"android", 0}, {"amazon", 1}});
    reg.addComponent<links>("links");
    reg.addComponent<read_date_starter>("read_date_starter");
    reg.addComponent<can_enable>("can_enable");
    reg.addComponent<reward_video_interface>("reward_video_interface");
    reg.addComponent<Ads_Count_Analytics>("Ads_Count_Analytics");
    reg.addComponent<Custom_Interstitial>("Custom_Interstitial");
    reg.addComponent<custom_banner_timer>("custom_banner_timer");
    reg.addComponent<BannerHandlerScript>("BannerHandlerScript");
}

}  // namespace game

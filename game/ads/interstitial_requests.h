#pragma once
#include <optional>
#include <string_view>

#include "engine/core/class_state.h"
#include "engine/core/event.h"
#include "engine/services/ad_mediation.h"

namespace qv {
class Runtime;
}

namespace game {

// Raised instead of a network interstitial when none is ready but the device is online: the
// game's own full-screen promotion shows.
inline qv::ClassEvent<> On_Show_Custom_Interstitial;

// The advertiser a screen names: "unity", "chartboost", "admob", "facebook", "heyzap",
// "applovin"; anything else names none.
std::optional<qv::Advertiser> named_advertiser(std::string_view ad_is);

// An interstitial of the named network (or the mediation's choice), falling back to the
// game's own promotion.
void show_ad_without_date_checker(qv::Runtime& rt, std::string_view ad_is);
// The same, once the release date has been reached.
void show_ad_with_date_checker(qv::Runtime& rt, std::string_view ad_is);

}  // namespace game

#pragma once

namespace game {

// Ad placement: the release-date gate, the banner manager and the store links.
void registerAdsTypes();

}  // namespace game

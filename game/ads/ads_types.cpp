#include "game/ads/ads_types.h"

#include "engine/core/register.h"
#include "game/ads/BannerManager.h"
#include "game/ads/links.h"
#include "game/ads/read_date.h"

namespace game {

void registerAdsTypes() {
    auto& reg = qv::types();
    if (reg.of<read_date>()) return;
    reg.addComponent<read_date>("read_date");
    reg.addComponent<BannerManager>("BannerManager");
    reg.addEnum<game_for>("game_for", {{"android", 0}, {"amazon", 1}});
    reg.addComponent<links>("links");
}

}  // namespace game

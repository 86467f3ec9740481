/*
 * Turns the game's own banner on or off each time the component is enabled. The banner comes from
 * the scene reference or, failing that, from a tagged object, and is then kept for later enables.
 */
#include "game/ads/BannerHandlerScript.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/ads/feed_lookup.h"

namespace game {

void BannerHandlerScript::onEnable() {
    if (!banner_script) {
        qv::log::info("Banner Script has not been assigned to " + gameObject()->name +
                      ", trying to get it from tag");
        if (qv::GameObject* tagged = runtime().findWithTag("custom_banner_timer"))
            banner_script =
                qv::Ref<custom_banner_timer>(tagged->getComponent<custom_banner_timer>());
    }
    custom_banner_timer* banner = banner_script.get();
    // The tagged object may be absent or lack the component; the panel then opens without touching
    // any banner.
    if (!banner) return;
    // The banner is closed, not left as it was, when promotions cannot show.
    if (!hideOnThisPanel && promotionsCanShow(runtime()))
        banner->on_btn_banner();
    else
        banner->close_btn_banner();
}

void BannerHandlerScript::describe(qv::TypeBuilder<BannerHandlerScript>& t) {
    t.base<qv::Behaviour>();
    t.field("hideOnThisPanel", &BannerHandlerScript::hideOnThisPanel)
        .field("banner_script", &BannerHandlerScript::banner_script);
}

}  // namespace game

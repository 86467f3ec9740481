/*
 * Switches between the game's own banner, driven by two events, and the network banner, driven by
 * the mediation. The own banner covers the wait until the network one is on screen.
 */
#include "game/ads/BannerManager.h"

#include "engine/services/ad_mediation.h"

namespace game {

void BannerManager::Show_Banner() {
    qv::AdMediation& ads = qv::AdMediation::of(runtime());
    // A repeated call ends here, so it does not raise the show event again or start another
    // waiting routine.
    if (ads.isBannerOnScreen() || ads.bannerRequestSent()) return;
    On_Show_Custom_Banner.invoke();
    startCoroutine(hide_own_banner_when_network_banner_shows());
    ads.showBottomBanner();
}

void BannerManager::Hide_Banner() {
    On_Hide_Custom_Banner.invoke();
    qv::AdMediation::of(runtime()).hideBanner();
}

qv::Routine BannerManager::hide_own_banner_when_network_banner_shows() {
    // Checked once a frame with no time limit, so the own banner is not hidden from here until a
    // network banner appears.
    while (!qv::AdMediation::of(runtime()).isBannerOnScreen())
        co_await qv::nextFrame();
    On_Hide_Custom_Banner.invoke();
}

void BannerManager::describe(qv::TypeBuilder<BannerManager>& t) {
    t.base<qv::Behaviour>();
    t.method("Show_Banner", &BannerManager::Show_Banner)
        .method("Hide_Banner", &BannerManager::Hide_Banner);
}

}  // namespace game

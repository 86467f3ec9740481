/*
 * Spawns a coin, moves it to the world point that matches a HUD element, then credits the HUD and
 * removes the coin. start looks up the camera and the HUD script, StartCoinMove works out the end
 * point and spawns, and fly moves the coin over the frames. Each flight carries its own reference,
 * since _coin holds just the latest coin, so flights can overlap.
 */
#include "game/level/collect_coin.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "game/level/IngameGui.h"

namespace game {

void collect_coin::start() {
    // A camera assigned beforehand is kept; the main camera is the fallback.
    if (!Cam) Cam = qv::Ref<qv::Camera>(qv::Camera::main());
    if (qv::GameObject* hud = runtime().findWithTag("ingamegui"))
        ingamegui = qv::Ref<IngameGui>(hud->getComponent<IngameGui>());
}

void collect_coin::StartCoinMove(qv::Vec3 _initial) {
    qv::Camera* cam = Cam.get();
    if (!cam || !Target) return;
    const qv::Vec3 screen = Target->position();
    const qv::Vec3 end =
        cam->screenToWorldPoint({screen.x, screen.y, cam->transform()->position().z});
    qv::GameObject* coin = qv::Assets::of(runtime()).instantiate(CoinPrefab.name, transform());
    if (!coin) return;
    _coin = qv::Ref<qv::GameObject>(coin);
    startCoroutine(fly(_coin, _initial, end));
}

qv::Routine collect_coin::fly(qv::Ref<qv::GameObject> coin, qv::Vec3 from, qv::Vec3 to) {
    float t = 0;
    for (;;) {
        // speed must be above 0, or t never reaches 1 and the flight does not end. A speed of 2
        // takes half a second.
        t += speed * runtime().time().deltaTime;
        if (coin) coin->transform()->setPosition(qv::Vec3::lerpUnclamped(from, to, t));
        co_await qv::endOfFrame();
        if (t >= 1) break;
    }
    co_await qv::waitRealSeconds(0.1f);
    // The HUD is credited even if the coin was destroyed on the way.
    if (IngameGui* hud = ingamegui.get()) hud->Updates_ingame_coins(kCoinValue);
    if (coin) runtime().destroy(coin.get());
}

void collect_coin::describe(qv::TypeBuilder<collect_coin>& t) {
    t.base<qv::Behaviour>();
    t.field("_coin", &collect_coin::_coin)
        .field("ingamegui", &collect_coin::ingamegui)
        .field("speed", &collect_coin::speed)
        .field("Target", &collect_coin::Target)
        .field("inital", &collect_coin::inital)
        .field("CoinPrefab", &collect_coin::CoinPrefab)
        .field("Cam", &collect_coin::Cam);
}

}  // namespace game

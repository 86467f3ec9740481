// The level bot fetches a health pick-up when hurt, through the stick as a person would, and
// leaves it lying while its health is good.
#include <gtest/gtest.h>

#include "app/headless/bot_fighter.h"
#include "app/headless/bot_hands.h"
#include "game/level/GameManager.h"
#include "game/player/HealthPickup.h"
#include "game/units/HealthSystem.h"
#include "sandbox_fixture.h"

namespace {

using BotPickupTest = SandboxTest;

TEST_F(BotPickupTest, AHurtBotWalksToAPickUpBehindItAHealthyOneWalksOn) {
    struct Case {
        int hp;
        bool fetched;
    } cases[] = {{30, true}, {55, true}, {65, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.hp));
        qv::GameObject* hero = player();
        hero->transform()->setPosition({2, 0, 0});
        auto* health = hero->getComponent<game::HealthSystem>();
        health->CurrentHp = c.hp;
        // Behind the bot (it walks on toward -x) and off its line in depth: walking on never
        // passes over it.
        qv::GameObject* pickup =
            qv::Assets::of(rt).instantiate("HealthPickup", {5, 0.1f, 1.3f}, qv::Quat::identity());
        ASSERT_NE(pickup, nullptr);
        const qv::Ref<qv::GameObject> lying(pickup);
        app::BotHands hands(rt);
        app::BotFighter fighter(rt, hands);
        for (int i = 0; i < 300 && lying.get(); ++i) {
            hands.nextFrame();
            fighter.act(*hero);
            frames(1);
        }
        fighter.letGo();
        frames(2);
        EXPECT_EQ(lying.get() == nullptr, c.fetched);
        EXPECT_EQ(health->CurrentHp, c.fetched ? c.hp + 25 : c.hp);
        if (qv::GameObject* left = lying.get()) rt.destroy(left);
        game::GameManager::health_power_exist = false;
        frames(2);
    }
}

}  // namespace

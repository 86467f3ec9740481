// The level bot walking to a far enemy goes round a box standing in its way at the side of
// the walkway, as a person steering the stick would, instead of pushing into it for good.
#include <gtest/gtest.h>

#include "app/headless/bot_fighter.h"
#include "app/headless/bot_hands.h"
#include "engine/physics/box_collider.h"
#include "sandbox_fixture.h"

namespace {

using BotDetourTest = SandboxTest;

TEST_F(BotDetourTest, AFarEnemyBehindABoxAtTheSideOfTheWalkwayIsReachedRoundTheBox) {
    // Near the back and near the front of the walkway, the enemy lined up with the fighter.
    for (const float z : {-2.0f, 2.0f}) {
        SCOPED_TRACE("depth " + std::to_string(z));
        qv::GameObject* hero = player();
        hero->transform()->setPosition({11, 0, z});
        qv::GameObject* box = rt.createObject("Box");
        box->layer = 11;  // what the fighter's walk takes for a wall
        box->transform()->setPosition({9.5f, 0, z});
        auto* collider = box->addComponent<qv::BoxCollider>();
        collider->center = {0, 0.45f, 0};
        collider->size = {0.9f, 0.9f, 0.9f};
        game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", 1);
        ASSERT_NE(enemy, nullptr);
        enemy->transform()->setPosition({1, 0, z});
        frames(2);

        app::BotHands hands(rt);
        app::BotFighter fighter(rt, hands);
        for (int i = 0; i < 600 && hero->transform()->position().x > 8; ++i) {
            hands.nextFrame();
            fighter.act(*hero);
            frames(1);
        }
        fighter.letGo();
        EXPECT_LT(hero->transform()->position().x, 8) << "still behind the box";
        rt.destroy(box);
        rt.destroy(enemy->gameObject());
        frames(2);
    }
}

}  // namespace

// The practice dummy: blows cost health and tip it away from the attacker; out of health it
// falls, ignores blows, and gets up healed after its revive time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/units/TrainingDummy.h"
#include "tests/game/unit_fixture.h"

namespace {

using game::DamageObject;
using game::HealthSystem;
using game::TrainingDummy;

class TrainingDummyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gametest::registerTestTypes();
        root = gametest::makeUnit(rt, "dummy", "Untagged", 10);
        model = rt.createObject("model", root->transform());
        model->transform()->setLocalEulerAngles({0, 90, 0});
        dummy = root->addComponent<TrainingDummy>();
        dummy->model = model->transform();
        dummy->swayTime = 0.25f;
        dummy->reviveTime = 1;
        attacker = rt.createObject("attacker");
        rt.tick();
    }
    game::DamageObjectRef blow(int damage, float attackerX, bool knockDown = false) {
        attacker->transform()->setPosition({attackerX, 0, 0});
        auto d = std::make_shared<DamageObject>(damage, attacker);
        d->knockDown = knockDown;
        return d;
    }
    // Degrees the model leans; positive when its top leans toward +x.
    float lean() const {
        const qv::Vec3 up = model->transform()->up();
        return std::atan2(up.x, up.y) * 180 / 3.14159265f;
    }
    int health() const { return root->getComponent<HealthSystem>()->CurrentHp; }
    int deaths() const { return root->getComponent<gametest::DeathCounter>()->deaths; }

    qv::Runtime rt;
    qv::GameObject* root = nullptr;
    qv::GameObject* model = nullptr;
    qv::GameObject* attacker = nullptr;
    TrainingDummy* dummy = nullptr;
};

TEST_F(TrainingDummyTest, ABlowCostsHealthAndTipsItAwayFromTheAttacker) {
    ASSERT_EQ(dummy->health.get(), root->getComponent<HealthSystem>());
    struct Case {
        const char* what;
        float attackerX;
        bool knockDown;
        float expectedLean;
    } cases[] = {
        {"from -x leans toward +x", -2, false, 15},
        {"from +x leans toward -x", 2, false, -15},
        {"a knock-down blow tips further", -2, true, 60},
    };
    int hp = 10;
    for (const Case& c : cases) {
        dummy->Hit(blow(1, c.attackerX, c.knockDown));
        EXPECT_EQ(health(), --hp) << c.what;
        EXPECT_NEAR(lean(), c.expectedLean, 1e-3f) << c.what;
        rt.run(16);  // a little more than swayTime
        EXPECT_NEAR(lean(), 0, 1e-3f) << c.what;
        // Its own turn is kept under the sway.
        EXPECT_NEAR(model->transform()->forward().x, 1, 1e-4f) << c.what;
    }
    EXPECT_EQ(dummy->hitCount, 3);
}

TEST_F(TrainingDummyTest, TheSwayEasesBackGradually) {
    dummy->Hit(blow(1, -2));
    rt.run(6);  // 0.1 s of 0.25
    EXPECT_GT(lean(), 0);
    EXPECT_LT(lean(), 15);
}

TEST_F(TrainingDummyTest, OutOfHealthItFallsIgnoresBlowsAndGetsUpHealed) {
    gametest::HealthEvents events;
    dummy->Hit(blow(10, 2));
    EXPECT_TRUE(dummy->isDead);
    EXPECT_EQ(deaths(), 1);
    EXPECT_NEAR(lean(), -85, 1e-3f);
    const size_t eventsAtDeath = events.seen.size();
    dummy->Hit(blow(3, -2));
    EXPECT_EQ(dummy->hitCount, 1);
    EXPECT_EQ(events.seen.size(), eventsAtDeath);
    // A second "Death" neither lays it down again nor books a second revive.
    rt.run(30);
    root->sendMessage("Death");
    EXPECT_NEAR(lean(), -85, 1e-3f);
    rt.run(31);  // just past the revive second
    EXPECT_FALSE(dummy->isDead);
    EXPECT_EQ(health(), 10);
    EXPECT_FALSE(dummy->isInvoking("Revive"));
    rt.run(16);
    EXPECT_NEAR(lean(), 0, 1e-3f);
}

TEST_F(TrainingDummyTest, WithoutReviveTimeItStaysDown) {
    dummy->reviveTime = 0;
    dummy->Hit(blow(12, -2));
    rt.run(300);
    EXPECT_TRUE(dummy->isDead);
    EXPECT_EQ(health(), 0);
    EXPECT_NEAR(lean(), 85, 1e-3f);
}

TEST_F(TrainingDummyTest, AMissingRecordIsIgnored) {
    dummy->Hit(nullptr);
    EXPECT_EQ(dummy->hitCount, 0);
    EXPECT_EQ(health(), 10);
}

}  // namespace

// The player's knock-down and death.
#include <gtest/gtest.h>

#include <memory>

#include "enemy_fixture.h"
#include "game/level/GameManager.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/units/EnemyManager.h"

namespace enemytest {
namespace {

using game::UNITSTATE;

// Stands where the HUD would and hears how the level ended.
class OutcomeListener : public qv::Behaviour {
  public:
    // Counts endings of either kind, as the argument saying how the level ended is not looked at.
    int endings = 0;
    void game_ended(bool) { ++endings; }
    // Registering the method under its name lets a message sent by name reach it.
    static void describe(qv::TypeBuilder<OutcomeListener>& t) {
        t.base<qv::Behaviour>();
        t.method("game_ended", &OutcomeListener::game_ended);
    }
};

// The fighter under test is hero. The player inherited from the enemy fixture is a separate object
// and serves here as the attacker.
class PlayerKnockDownTest : public EnemyFixture {
  protected:
    game::PlayerCombat* combat = nullptr;
    qv::GameObject* hero = nullptr;

    void SetUp() override {
        EnemyFixture::SetUp();
        // SetUp runs for each test but the type registry outlives them, so the type is added only
        // the first time.
        if (!qv::types().of<OutcomeListener>())
            qv::types().addComponent<OutcomeListener>("OutcomeListener");
        hero = rt.createObject("Hero");
        hero->layer = kPlayerLayer;
        hero->addComponent<game::UnitState>();
        addBody(*hero, false);
        auto* health = hero->addComponent<game::HealthSystem>();
        health->MaxHp = health->CurrentHp = 20;
        rt.createObject("Model", hero->transform())->addComponent<game::UnitAnimator>();
        combat = hero->addComponent<game::PlayerCombat>();
        rt.run(3);
        // Long after any earlier blow, so the first one is taken.
        combat->LastHitTime = -10;
    }
    UNITSTATE heroState() const { return hero->getComponent<game::UnitState>()->currentState; }
    qv::Vec3 heroVelocity() const { return hero->getComponent<qv::Rigidbody>()->velocity(); }
};

TEST_F(PlayerKnockDownTest, KnockDownFacesTheAttackerAndThrowsThePlayerAwayFromIt) {
    struct Case {
        float attackerX;
        game::DIRECTION facing;
    };
    for (const Case c : {Case{2, game::DIRECTION::Left}, Case{-2, game::DIRECTION::Right}}) {
        hero->transform()->setPosition({0, 0, 0});
        player->transform()->setPosition({c.attackerX, 0, 0});
        auto b = blow(true);
        b->damage = 1;
        combat->Hit(b);
        // Four frames are enough for the throw to lift the player off the floor, and few enough to
        // catch it still in the air.
        rt.run(4);
        EXPECT_EQ(heroState(), UNITSTATE::KNOCKDOWN);
        EXPECT_EQ(combat->currentDirection, c.facing);
        // The product is negative when the two signs differ, so one check serves both sides: an
        // attacker at 2 needs a negative speed, one at -2 a positive one.
        EXPECT_LT(heroVelocity().x * c.attackerX, 0) << "away from the attacker at " << c.attackerX;
        EXPECT_GT(hero->transform()->position().y, 0.01f);
        // Landing, the 0.5 s slide, then KnockdownStandUpTime standing up.
        runFor(3);
        EXPECT_EQ(heroState(), UNITSTATE::IDLE);
        EXPECT_LT(hero->transform()->position().x * c.attackerX, 0);
        combat->LastHitTime = -10;
    }
}

TEST_F(PlayerKnockDownTest, SecondDeathDoesNothingAndTheLevelIsLostOnce) {
    qv::GameObject* hud = rt.createObject("HUD");
    auto* listener = hud->addComponent<OutcomeListener>();
    // The listener and the level controller share one object, so the listener hears the ending the
    // controller announces there.
    combat->game_manager_script = hud->addComponent<game::GameManager>();
    game::EnemyAI* enemy = spawnEnemy(3);
    rt.tick();
    // The list must hold the enemy first, or finding it empty after the death would prove nothing.
    ASSERT_EQ(game::EnemyManager::enemyList->size(), 1u);

    hero->sendMessage("Death");
    EXPECT_TRUE(combat->isDead);
    EXPECT_FALSE(enemy->enableAI);
    EXPECT_TRUE(game::EnemyManager::enemyList->empty());
    runFor(1.5f);
    hero->sendMessage("Death");
    // The first Death came 2.6 s ago and the second 1.1 s ago. An ending timed from the second
    // would be due at 4 s, which the last 3 s of running also cover.
    runFor(1.1f);
    EXPECT_EQ(listener->endings, 1) << "lost 2.5 s after the first Death, not the second";
    EXPECT_TRUE(game::GameManager::is_game_ended);
    runFor(3);
    EXPECT_EQ(listener->endings, 1);
}

TEST_F(PlayerKnockDownTest, DeathWithoutALevelControllerIsNoError) {
    hero->sendMessage("Death");
    // 3 s go past the 2.5 s after which a lost level would be reported, so the delayed step runs
    // too.
    runFor(3);
    EXPECT_TRUE(combat->isDead);
    EXPECT_FALSE(game::GameManager::is_game_ended);
}

}  // namespace
}  // namespace enemytest

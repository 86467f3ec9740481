// The enemies' decisions: attack intervals, distance keeping, who engages, the depth spread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.h"
#include "engine/core/log.h"
#include "game/units/EnemyManager.h"
#include "tests/test_support.h"

namespace enemytest {
namespace {

using game::ENEMYTACTIC;
using game::UNITSTATE;

using EnemyAITest = EnemyFixture;

TEST_F(EnemyAITest, EngagingEnemyAttacksAgainOnlyAfterItsInterval) {
    game::EnemyAI* enemy = spawnEnemy(1);
    enemy->attackInterval = 1.2f;
    std::vector<float> attacks;
    UNITSTATE last = UNITSTATE::IDLE;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        rt.tick();
        // Only the change into ATTACK is noted, so an attack that lasts several frames counts
        // once.
        if (enemy->enemyState == UNITSTATE::ATTACK && last != UNITSTATE::ATTACK)
            attacks.push_back(now());
        last = enemy->enemyState;
    }
    ASSERT_GE(attacks.size(), 3u);
    // Each gap must be longer than the interval, but by less than 0.05 s, which is three frames at
    // 60 a second.
    for (size_t i = 1; i < attacks.size(); ++i) {
        EXPECT_GT(attacks[i] - attacks[i - 1], 1.2f);
        EXPECT_LT(attacks[i] - attacks[i - 1], 1.2f + 0.05f);
    }
}

TEST_F(EnemyAITest, MediumDistanceEnemyHoldsItsRing) {
    struct Case {
        float x;
        float expectedSign;  // of the velocity along x: +1 toward larger x
    };
    // The player stands at 0; margin 1 around the medium distance 3.
    const Case cases[] = {{2.5f, 0}, {2.2f, 0}, {4.0f, -1}, {1.8f, 1}, {-4.0f, 1}, {-1.8f, -1}};
    // The ring runs from 2 to 4. At 2.5 and 2.2 the enemy stands still, at 4.0 it already walks in
    // and at 1.8 it backs away. The rows with negative x mirror this, so their signs are turned.
    for (const Case& c : cases) {
        game::EnemyAI* enemy = spawnEnemy(c.x);
        enemy->enemyTactic = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
        // Set by hand, so the enemy follows its tactic without having to see the player first.
        enemy->targetSpotted = true;
        rt.run(3);
        const float vx = enemy->fixedVelocity.x;
        if (c.expectedSign == 0) {
            EXPECT_FLOAT_EQ(vx, 0) << "at " << c.x;
        } else {
            // Multiplying by the sign lets one check serve both directions: at 4.0 the velocity
            // must be under -0.5, at -4.0 above 0.5.
            EXPECT_GT(vx * c.expectedSign, 0.5f) << "at " << c.x;
        }
        rt.destroyImmediate(enemy->gameObject());
        // The list is shared by all enemies, so it is emptied to keep a destroyed one out of the
        // next case.
        game::EnemyManager::enemyList->clear();
    }
}

TEST_F(EnemyAITest, FirstThreeEngageAndTheFourthMovesUpAfterADeath) {
    std::vector<game::EnemyAI*> enemies;
    for (int i = 0; i < 5; ++i)
        enemies.push_back(spawnEnemy(6.0f + static_cast<float>(i)));
    rt.tick();
    game::EnemyManager::SetEnemyTactics();
    const ENEMYTACTIC before[] = {ENEMYTACTIC::ENGAGE, ENEMYTACTIC::ENGAGE, ENEMYTACTIC::ENGAGE,
                                  ENEMYTACTIC::KEEPMEDIUMDISTANCE, ENEMYTACTIC::KEEPMEDIUMDISTANCE};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(enemies[i]->enemyTactic, before[i]) << i;

    // The death takes one of the three engaging enemies off the list. The first one waiting, index
    // 3, moves up at once, without the test calling SetEnemyTactics again.
    enemies[1]->Death();
    EXPECT_EQ(enemies[3]->enemyTactic, ENEMYTACTIC::ENGAGE);
    EXPECT_EQ(enemies[4]->enemyTactic, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
    EXPECT_EQ(game::EnemyManager::enemyList->size(), 4u);
}

TEST_F(EnemyAITest, EnemiesStartingTogetherSpreadInDepth) {
    struct Case {
        float multiplier;
        std::vector<float> spread;
    };
    // Radius 0.25: one body width is 0.5; anything beyond the attack range 1.4 becomes 1.3.
    const Case cases[] = {{1, {-1.0f, -0.5f, 0, 0.5f, 1.0f}}, {3, {-3.0f, -1.5f, 0, 1.3f, 1.3f}}};
    // The enemies are centred on the middle one, so number i gets (i - 2) * 0.5 * multiplier. With
    // 3 that is -3, -1.5, 0, 1.5 and 3; the last two are above 1.4 and become 1.3, while the
    // negative ones stay as they are.
    for (const Case& c : cases) {
        game::EnemyManager::enemyList->clear();
        std::vector<game::EnemyAI*> enemies;
        for (int i = 0; i < 5; ++i) {
            enemies.push_back(spawnEnemy(20.0f + static_cast<float>(i)));
            // Must be set before the runtime runs, as the spread is worked out in the run below.
            enemies.back()->zSpreadMultiplier = c.multiplier;
        }
        runFor(0.2f);
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(enemies[i]->ZSpread, c.spread[i]) << "x" << c.multiplier << " #" << i;
        for (auto* e : enemies)
            rt.destroyImmediate(e->gameObject());
    }
}

TEST_F(EnemyAITest, EnemyWaitsUntilThePlayerComesWithinSight) {
    game::EnemyAI* enemy = spawnEnemy(12);
    rt.run(30);
    EXPECT_FALSE(enemy->targetSpotted);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::IDLE);
    // The gap shrinks from 12 to 9, so the enemy's sight distance lies between the two.
    player->transform()->setPosition({3, 0, 0});
    rt.run(3);
    EXPECT_TRUE(enemy->targetSpotted);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::WALK);
}

TEST_F(EnemyAITest, OffLineEnemyIsInCloseRangeAndWalksIn) {
    game::EnemyAI* enemy = spawnEnemy(1, 1.5f);
    rt.tick();
    EXPECT_EQ(enemy->GetDistanceToTarget(), game::RANGE::CLOSERANGE);
    // Only the depth changes, from 1.5 to 0.5, so it alone decides between the ranges. No tick is
    // needed, because the range follows the current position.
    enemy->transform()->setPosition({1, 0, 0.5f});
    EXPECT_EQ(enemy->GetDistanceToTarget(), game::RANGE::ATTACKRANGE);
}

TEST_F(EnemyAITest, DisabledDecisionLayerKeepsTheEnemyReady) {
    game::EnemyAI* enemy = spawnEnemy(1);
    rt.run(3);
    enemy->enableAI = false;
    // Forced to WALK, so the IDLE read afterwards must have been set by the tick.
    enemy->enemyState = UNITSTATE::WALK;
    rt.tick();
    EXPECT_EQ(enemy->enemyState, UNITSTATE::IDLE);
    EXPECT_EQ(enemy->fixedVelocity.x, 0);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

TEST_F(EnemyAITest, EnemiesOfOneTemplateKeepTheirOwnAttackRecords) {
    game::EnemyAI* a = spawnEnemy(1);
    game::EnemyAI* b = spawnEnemy(-1);
    // Both lists now hold the same records, as for two enemies of one template. The tick must give
    // each its own, or the second ATTACK would overwrite the inflictor noted by the first.
    b->AttackList = a->AttackList;
    rt.tick();
    ASSERT_NE(a->AttackList[0], b->AttackList[0]);
    a->ATTACK();
    b->ATTACK();
    EXPECT_EQ(a->lastAttack->inflictor, a->gameObject());
    EXPECT_EQ(b->lastAttack->inflictor, b->gameObject());
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

TEST_F(EnemyAITest, RandomAttacksNeverDrawTheLastEntry) {
    game::EnemyAI* enemy = spawnEnemy(1);
    // With no sight the enemy does not attack by itself, so lastAttack comes only from the calls
    // below.
    enemy->sightDistance = 0;
    enemy->PickRandomAttack = true;
    enemy->AttackList = {attack("Punch1"), attack("Punch2"), attack("Kick1")};
    rt.tick();
    bool drawn[3] = {};
    // If the first two are drawn evenly, the chance that 60 draws miss one of them is 2 in 2^60.
    for (int i = 0; i < 60; ++i) {
        enemy->ATTACK();
        for (int k = 0; k < 3; ++k)
            drawn[k] = drawn[k] || enemy->lastAttack == enemy->AttackList[k];
    }
    EXPECT_TRUE(drawn[0]);
    EXPECT_TRUE(drawn[1]);
    EXPECT_FALSE(drawn[2]);
}

TEST_F(EnemyAITest, TargetTooCloseMakesTheAttackAKnockDownUntilReady) {
    game::EnemyAI* enemy = spawnEnemy(0.6f);
    enemy->sightDistance = 0;
    // The player is 0.6 away, under this limit, so the next attack becomes a knock-down.
    enemy->Min_Distance_For_KnockDown = 1;
    rt.tick();
    enemy->ATTACK();
    EXPECT_TRUE(enemy->lastAttack->knockDown);
    EXPECT_TRUE(enemy->Hard_Knockdown);
    runFor(0.4f);  // past the attack's duration
    EXPECT_FALSE(enemy->lastAttack->knockDown) << "the record is as before";
    EXPECT_FALSE(enemy->Hard_Knockdown);
}

TEST_F(EnemyAITest, HitTestNeverHitsTheAttackerItselfAndOthersOnlyWhenAllowed) {
    for (bool canHitEnemies : {false, true}) {
        game::EnemyAI* attacker = spawnEnemy(1);
        // Stands between the attacker at 1 and the player at 0, slightly to the side, so the blow
        // can reach it.
        game::EnemyAI* neighbour = spawnEnemy(0.4f, 0.3f);
        attacker->sightDistance = neighbour->sightDistance = 0;
        attacker->canHitEnemies = canHitEnemies;
        rt.tick();
        attacker->ATTACK();
        attacker->CheckForHit();
        EXPECT_EQ(attacker->getComponent<game::HealthSystem>()->CurrentHp, 100);
        EXPECT_EQ(neighbour->getComponent<game::HealthSystem>()->CurrentHp,
                  canHitEnemies ? 99 : 100);
        // The player lives through both rounds, so the blows add up: one after the first round,
        // two after the second.
        EXPECT_EQ(player->getComponent<PlayerStandIn>()->blows.size(), canHitEnemies ? 2u : 1u)
            << "the player is hit either way";
        rt.destroyImmediate(attacker->gameObject());
        rt.destroyImmediate(neighbour->gameObject());
    }
}

TEST_F(EnemyAITest, MissingAttacksAreReportedNamingTheEnemy) {
    qvtest::LogCapture log;
    const std::vector<std::string>& errors = log.errors;
    game::EnemyAI* unarmed = spawnEnemy(20);
    unarmed->gameObject()->name = "Grunt";
    unarmed->AttackList.clear();
    game::EnemyAI* boss = spawnEnemy(25);
    boss->gameObject()->name = "Boss";
    // The boss keeps the list the fixture gave it, which is enough for an ordinary enemy but short
    // of the four a boss needs.
    boss->isBoss = true;
    game::EnemyAI* fine = spawnEnemy(30);
    fine->gameObject()->name = "Fine";
    rt.tick();
    // Exactly two, so the ordinary enemy with attacks must add none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Grunt'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AttackList is empty"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Boss'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("at least four attacks"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace enemytest

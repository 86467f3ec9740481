// How an enemy takes blows: the hit series, blocking, lying on the ground, death.
#include <gtest/gtest.h>

#include "enemy_fixture.h"
#include "game/units/EnemyManager.h"

namespace enemytest {
namespace {

using game::UNITSTATE;

// Every test starts with one enemy at x = 1 that has 100 hit points and has already lived through
// one frame.
class EnemyHitTest : public EnemyFixture {
  protected:
    game::EnemyAI* enemy = nullptr;

    void SetUp() override {
        EnemyFixture::SetUp();
        enemy = spawnEnemy(1);
        // The target is never spotted, so the decision layer leaves the reactions alone.
        enemy->sightDistance = 0;
        // Lets the new components start up before the first blow arrives.
        rt.tick();
    }
    int hp() const { return enemy->getComponent<game::HealthSystem>()->CurrentHp; }
};

// The count rises with each quick blow, and the sixth turns into a knock-down and sets it back to
// 0.
TEST_F(EnemyHitTest, SixthQuickBlowKnocksDownAndAPauseStartsANewSeries) {
    for (int i = 1; i <= 5; ++i) {
        enemy->Hit(blow());
        EXPECT_EQ(enemy->enemyState, UNITSTATE::HIT) << "blow " << i;
        EXPECT_EQ(enemy->hitKnockDownCount, i);
        // 15 frames, far below the 2 s that end a series, so the five blows count as one.
        runFor(0.25f);
    }
    enemy->Hit(blow());
    EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_EQ(enemy->hitKnockDownCount, 0);

    // Let it land, stand up and become ready again, then pause past the reset time.
    runFor(6);
    // An assertion that stops the test, because the blows below mean nothing unless the enemy can
    // be hit again.
    ASSERT_EQ(enemy->enemyState, UNITSTATE::IDLE);
    enemy->Hit(blow());
    EXPECT_EQ(enemy->hitKnockDownCount, 1);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::HIT);
    // Just past the 2 s limit. Had the series gone on, the next blow would make the count 2.
    runFor(2.1f);
    enemy->Hit(blow());
    EXPECT_EQ(enemy->hitKnockDownCount, 1) << "2 s without a blow restarts the series";
}

TEST_F(EnemyHitTest, KnockDownFliesAwayFromTheAttackerAndLands) {
    player->transform()->setPosition({0, 0, 0});
    enemy->Hit(blow(true));
    // Twelve frames in, the enemy is still in flight: beyond its start at x = 1 and clear of the
    // floor.
    runFor(0.2f);
    EXPECT_EQ(enemy->currentDirection, game::DIRECTION::Right) << "faces the attacker at -x";
    EXPECT_GT(enemy->transform()->position().x, 1.0f);
    EXPECT_GT(enemy->transform()->position().y, 0.05f);
    runFor(2);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
}

// Enemies walk pressed against the stage's back wall; a wall beside the body is not ground, so
// a knock-down there flies and lands as in the open instead of being pushed along the wall.
TEST_F(EnemyHitTest, AWallBesideTheBodyIsNotGround) {
    player->transform()->setPosition({0, 0, 0});
    auto knockDownFrom = [&](float z) {
        // The helper runs twice on the same enemy. Without this reset the second run would begin
        // with the enemy lying down from the first, and its final state would prove nothing.
        enemy->stopAllCoroutines();
        enemy->enemyState = UNITSTATE::IDLE;
        enemy->transform()->setPosition({1, 0, z});
        rt.tick();
        enemy->Hit(blow(true));
        runFor(2.5f);
        EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << "from depth " << z;
        EXPECT_LT(enemy->transform()->position().y, 0.05f) << "from depth " << z;
        return enemy->transform()->position().x;
    };
    // Measured before the wall exists, as the distance a free flight covers.
    const float inTheOpen = knockDownFrom(-5);

    qv::GameObject* wall = rt.createObject("BackWall");
    wall->layer = kGroundLayer;
    auto* box = wall->addComponent<qv::BoxCollider>();
    // In depth the wall spans -0.65 to -0.25, so its face just touches a capsule of radius 0.25
    // standing at z = 0. It reaches from y = 0 up to 4, which keeps it beside the body at all the
    // heights tried below.
    box->center = {0, 2, -0.45f};
    box->size = {100, 4, 0.4f};
    struct Case {
        float y;
        bool grounded;
    };
    // Heights 0 and 0.05 count as standing on the floor; 1 and 3 do not, although the wall is
    // still within touch there.
    for (const Case c : {Case{0, true}, Case{0.05f, true}, Case{1, false}, Case{3, false}}) {
        enemy->transform()->setPosition({1, c.y, 0});
        EXPECT_EQ(enemy->IsGrounded(), c.grounded) << "at height " << c.y;
    }
    // Both flights start at x = 1, so their end points can be compared directly.
    EXPECT_NEAR(knockDownFrom(0), inTheOpen, 0.5f) << "pushed along the wall";
}

TEST_F(EnemyHitTest, LyingEnemyIgnoresOrdinaryBlowsButNotGroundAttacks) {
    enemy->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    // Makes the lying state hitable, so that the ordinary blow is turned away for its kind and not
    // for the enemy's state.
    enemy->HitableStates.push_back(UNITSTATE::KNOCKDOWNGROUNDED);
    enemy->KnockdownTimeout = 1;
    enemy->Hit(blow());
    EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
    EXPECT_EQ(hp(), 100);

    // Differs from the blow before in nothing but the flag, and takes its 1 point: 100 becomes 99.
    auto ground = blow();
    ground->isGroundAttack = true;
    enemy->Hit(ground);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::GROUNDHIT);
    EXPECT_EQ(hp(), 99);
}

TEST_F(EnemyHitTest, FullDefendChanceBlocksOrdinaryBlowsButNeverUnblockableOnes) {
    enemy->defendChance = 100;
    struct Case {
        const char* trigger;
        bool override;
        bool blocked;
    };
    // The two Punch1 rows show that the override flag alone defeats the block. The MAGICKICK and
    // GRABCOMBOHIT3KNOCK rows get through without it, on their trigger.
    const Case cases[] = {{"Punch1", false, true},
                          {"Punch1", true, false},
                          {"MAGICKICK", false, false},
                          {"GRABCOMBOHIT3KNOCK", false, false},
                          {"Kick2", true, false}};
    for (const Case& c : cases) {
        // Blocking is a matter of chance, so one round could pass by luck; twenty make that
        // unlikely.
        for (int i = 0; i < 20; ++i) {
            enemy->enemyState = UNITSTATE::IDLE;
            // Read anew in each round because unblocked blows add up: four rows of 20 blows at 1
            // point take 80 of the 100, so the enemy outlives the table.
            const int before = hp();
            auto b = blow();
            b->animTrigger = c.trigger;
            b->DefenceOverride = c.override;
            enemy->Hit(b);
            EXPECT_EQ(enemy->enemyState == UNITSTATE::DEFEND, c.blocked) << c.trigger;
            EXPECT_EQ(hp() == before, c.blocked) << c.trigger;
            enemy->stopAllCoroutines();
        }
    }
}

TEST_F(EnemyHitTest, GrabComboPullsInWithoutDamageAndTheFifthBlowKnocksDown) {
    // The same object is used for all five blows, since the enemy itself sets knockDown on it at
    // the fifth.
    auto grab = blow();
    grab->animTrigger = "GrabCombo";
    enemy->Hit(grab);
    EXPECT_EQ(hp(), 100) << "the first blow only pulls the enemy in";
    EXPECT_TRUE(enemy->once);
    // The decision layer stays off while the grab lasts and comes back with the knock-down.
    EXPECT_FALSE(enemy->enableAI);
    for (int i = 2; i <= 4; ++i) {
        enemy->Hit(grab);
        // Damage starts with the second blow, so the count lags by one: 99 after blow 2 and 97
        // after blow 4.
        EXPECT_EQ(hp(), 100 - (i - 1));
        EXPECT_EQ(enemy->enemyState, UNITSTATE::IDLE) << "no stagger inside the grab";
        EXPECT_FALSE(grab->knockDown);
    }
    enemy->Hit(grab);
    EXPECT_TRUE(grab->knockDown);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_TRUE(enemy->enableAI);
}

TEST_F(EnemyHitTest, BlowToAnEnemyInTheAirKnocksItDown) {
    // No frame runs between the move and the blow, so the enemy is still 2 units up when an
    // ordinary blow meets it.
    enemy->transform()->setPosition({1, 2, 0});
    enemy->Hit(blow());
    EXPECT_EQ(enemy->enemyState, UNITSTATE::KNOCKDOWN);
}

TEST_F(EnemyHitTest, BlowsOutsideHitableStatesOrWithoutAttackerAreIgnored) {
    enemy->enemyState = UNITSTATE::KNOCKDOWN;
    enemy->Hit(blow());
    auto orphan = std::make_shared<game::DamageObject>(1, nullptr);
    // Back in a hitable state, so the missing attacker is the one reason left for ignoring the
    // second blow.
    enemy->enemyState = UNITSTATE::IDLE;
    enemy->Hit(orphan);
    EXPECT_EQ(hp(), 100);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::IDLE);
}

TEST_F(EnemyHitTest, KillingBlowDiesWithoutStaggerAndCountsTheKillOnce) {
    int kills = 0;
    game::EnemyActions::OnUnitDestroy.subscribe([&](qv::GameObject*) { ++kills; });
    auto b = blow();
    // Exactly the enemy's full health, so this single blow brings it to 0.
    b->damage = 100;
    enemy->Hit(b);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(enemy->enemyState, UNITSTATE::DEATH);
    EXPECT_EQ(enemy->gameObject()->tag, "dead");
    EXPECT_EQ(enemy->gameObject()->layer, 0);
    EXPECT_TRUE(game::EnemyManager::enemyList->empty());
    // A second Death message to an enemy already dead must not raise the kill count again.
    enemy->gameObject()->sendMessage("Death");
    EXPECT_EQ(kills, 1);
    runFor(4.2f);
    EXPECT_EQ(rt.findWithTag("dead"), nullptr) << "removed after the flicker";
}

// The blow swaps the two roles: the enemy that kept its distance engages, and the one that was
// engaged falls back to medium distance.
TEST_F(EnemyHitTest, StaggeredDistanceKeeperBecomesAggressive) {
    game::EnemyAI* other = spawnEnemy(-2);
    rt.tick();
    enemy->enemyTactic = game::ENEMYTACTIC::KEEPMEDIUMDISTANCE;
    other->enemyTactic = game::ENEMYTACTIC::ENGAGE;
    game::EnemyManager::getActiveEnemies();
    enemy->Hit(blow());
    EXPECT_EQ(enemy->enemyTactic, game::ENEMYTACTIC::ENGAGE);
    EXPECT_EQ(other->enemyTactic, game::ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

}  // namespace
}  // namespace enemytest

// Enemies carrying a weapon: the single throw and the pause of every enemy around it.
#include <gtest/gtest.h>

#include <memory>

#include "enemy_fixture.h"
#include "game/player/Weapon.h"

namespace enemytest {
namespace {

// Thrower and bystander start 8 units to either side of the player, too far for a throw. Tests set
// one off by moving the player to x = 4.
class EnemyWeaponTest : public EnemyFixture {
  protected:
    game::EnemyAI* thrower = nullptr;
    game::EnemyAI* bystander = nullptr;
    game::WeaponRef knife;

    void SetUp() override {
        EnemyFixture::SetUp();
        player->transform()->setPosition({0, 0, 0});
        thrower = spawnEnemy(8);
        bystander = spawnEnemy(-8);
        knife = std::make_shared<game::Weapon>();
        knife->weaponName = "Knife";
        knife->timesToUse = 3;
        knife->damageObject = attack("Throw", 0.5f);
        // After the first tick, knife is pointed at the weapon the thrower really holds. Tests
        // must change and check that one, not the object built here.
        thrower->equipWeapon(knife);
        // Armed in the scene: the hand object is part of the enemy's template.
        thrower->Is_Equip = true;
        thrower->Picked_Item = true;
        rt.tick();
        // The enemy wears out a copy of its own.
        knife = thrower->currentWeapon;
    }
};

TEST_F(EnemyWeaponTest, ArmedEnemyThrowsExactlyOnce) {
    // The attack was built without an attacker, so equipping must have filled in the thrower.
    EXPECT_EQ(knife->damageObject->inflictor, thrower->gameObject());
    runFor(0.5f);
    EXPECT_EQ(knife->timesToUse, 3) << "no throw from 8 units away";
    player->transform()->setPosition({4, 0, 0});
    rt.tick();
    EXPECT_FALSE(thrower->Is_Equip);
    EXPECT_EQ(knife->timesToUse, 2);
    EXPECT_EQ(thrower->lastAttack, knife->damageObject);
    // The player leaves and comes back: no second throw.
    player->transform()->setPosition({-20, 0, 0});
    runFor(3);
    player->transform()->setPosition({5.5f, 0, 0});
    runFor(3);
    EXPECT_EQ(knife->timesToUse, 2);
    EXPECT_TRUE(thrower->Picked_Item) << "an unworn weapon stays in hand, so no melee either";
}

TEST_F(EnemyWeaponTest, AllEnemiesPauseForTwoSecondsAfterAThrow) {
    player->transform()->setPosition({4, 0, 0});
    rt.tick();
    const float thrownAt = now();
    const float bystanderX = bystander->transform()->position().x;
    // The loop ends at the latest one frame past 1.95 s, about 1.967 s and so still inside the
    // pause. The 0.1 s that follows carries the clock beyond 2 s.
    while (now() - thrownAt < 1.95f) {
        rt.tick();
        ASSERT_FALSE(bystander->enableAI);
        ASSERT_FALSE(thrower->enableAI);
        ASSERT_EQ(bystander->enemyState, game::UNITSTATE::IDLE);
    }
    EXPECT_NEAR(bystander->transform()->position().x, bystanderX, 1e-3f);
    runFor(0.1f);
    EXPECT_TRUE(bystander->enableAI);
    EXPECT_TRUE(thrower->enableAI);
    // A few frames for the decision layer to act again before the bystander is expected to walk.
    rt.run(3);
    EXPECT_EQ(bystander->enemyState, game::UNITSTATE::WALK);
}

TEST_F(EnemyWeaponTest, LastUseWearsTheWeaponOut) {
    // With one use left, the coming throw is also the last.
    knife->timesToUse = 1;
    player->transform()->setPosition({4, 0, 0});
    rt.tick();
    EXPECT_EQ(knife->timesToUse, 0);
    // Real-time wait of the throw's duration.
    runFor(0.6f);
    EXPECT_EQ(thrower->currentWeapon, nullptr);
    EXPECT_FALSE(thrower->Picked_Item);
}

// The blow lands 0.5 s into the pause. It must neither wake the bystander early nor leave either
// enemy switched off once the 2 s are over.
TEST_F(EnemyWeaponTest, ABlowDuringThePauseStillEndsItOnTime) {
    player->transform()->setPosition({4, 0, 0});
    rt.tick();
    const float thrownAt = now();
    runFor(0.5f);
    // Keeps the thrower from spotting the player again, so its own decisions do not mix with the
    // reaction to the blow.
    thrower->sightDistance = 0;
    thrower->Hit(blow());
    while (now() - thrownAt < 1.95f) {
        rt.tick();
        ASSERT_FALSE(bystander->enableAI) << "still the throw's pause";
    }
    runFor(0.1f);
    EXPECT_TRUE(bystander->enableAI);
    EXPECT_TRUE(thrower->enableAI);
}

// The throw lasts 0.5 s and the blow comes at 0.2 s. At 0.7 s the weapon must be gone all the
// same, or the thrower would be stuck holding a spent one.
TEST_F(EnemyWeaponTest, AThrowerHitBeforeItsWeaponWoreOutStillLosesIt) {
    knife->timesToUse = 1;
    player->transform()->setPosition({4, 0, 0});
    rt.tick();
    runFor(0.2f);
    thrower->Hit(blow());
    runFor(0.5f);
    EXPECT_EQ(thrower->currentWeapon, nullptr) << "worn out on time";
    EXPECT_FALSE(thrower->Picked_Item) << "so it fights again";
}

}  // namespace
}  // namespace enemytest

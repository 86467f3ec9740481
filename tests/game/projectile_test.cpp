// Flying projectiles, thrown items snatched by enemies, and the knife a knocked-down enemy drops.
#include <gtest/gtest.h>

#include <memory>

#include "enemy_fixture.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "game/player/Projectile.h"
#include "game/player/WeaponPickup.h"

namespace enemytest {
namespace {

// The camera matters to these tests because a projectile only harms an enemy that is being drawn.
// The player, the enemies and the clock helpers come from EnemyFixture.
class ProjectileTest : public EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Looks along +z at the stage around x = 0.
        qv::GameObject* eye = rt.createObject("Camera");
        eye->transform()->setPosition({0, 1.5f, -10});
        eye->addComponent<qv::Camera>();
    }

    // An enemy whose body can be drawn by the camera.
    game::EnemyAI* visibleEnemy(float x) {
        game::EnemyAI* enemy = drawn(spawnEnemy(x));
        enemy->sightDistance = 0;
        return enemy;
    }

    // A projectile flying from x toward -x, one blow of 3 damage.
    qv::GameObject* shoot(float x, bool destroyOnHit = true) {
        qv::GameObject* go = rt.createObject("Projectile");
        go->transform()->setPosition({x, 1, 0});
        go->addComponent<qv::Rigidbody>()->useGravity = false;
        go->addComponent<qv::SphereCollider>()->radius = 0.1f;
        auto* p = go->addComponent<game::Projectile>();
        p->speed = 10;
        p->direction = game::DIRECTION::Right;
        p->destroyOnHit = destroyOnHit;
        p->SetDamage(std::make_shared<game::DamageObject>(3, player));
        return go;
    }

    static int hp(const game::EnemyAI* e) {
        return e->getComponent<game::HealthSystem>()->CurrentHp;
    }
};

TEST_F(ProjectileTest, HitsANearVisibleEnemyPassesAFarOneAndSpendsItselfOffScreen) {
    struct Case {
        float enemyX;
        bool visible;
        int hpAfter;
        bool projectileLeft;
    };
    const Case cases[] = {
        {3, true, 97, false},     // on screen, within 5 of the player: hit
        {7, true, 100, true},     // on screen but 7 from the player: flown through
        {-40, false, 100, false}  // drawn by no camera: spent without damage
    };
    for (const Case& c : cases) {
        game::EnemyAI* enemy = visibleEnemy(c.enemyX);
        if (!c.visible) enemy->mesh->setEnabled(false);
        rt.tick();
        // With gravity off and a speed of 10, the shot covers about 3 units in 0.3 s. It starts
        // one unit to the enemy's right, so it ends some 2 units beyond the enemy unless it is
        // spent first. The Ref turns false once the shot is destroyed, where a raw pointer would
        // dangle.
        qv::Ref<qv::GameObject> shot(shoot(c.enemyX + 1));
        runFor(0.3f);
        EXPECT_EQ(hp(enemy), c.hpAfter) << "enemy at " << c.enemyX;
        EXPECT_EQ(static_cast<bool>(shot), c.projectileLeft) << "enemy at " << c.enemyX;
        // The rows share one stage, so this enemy and any shot still flying must go before the
        // next row.
        rt.destroyImmediate(enemy->gameObject());
        if (shot) rt.destroyImmediate(shot.get());
    }
}

TEST_F(ProjectileTest, HittingThePlayerWakesTheEnemiesUp) {
    game::EnemyAI* enemy = spawnEnemy(6);
    rt.tick();
    // Switched off after the first frame, so that the blow to the player explains the AI being on
    // again. The enemy at 6 is out of the path, which runs from 1 toward -x.
    enemy->enableAI = false;
    qv::Ref<qv::GameObject> shot(shoot(1));
    runFor(0.3f);
    EXPECT_EQ(player->getComponent<PlayerStandIn>()->blows.size(), 1u);
    EXPECT_TRUE(enemy->enableAI);
    EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, EnemySnatchesAThrownKnifeInAboutHalfTheCases) {
    // In 0.5 s each knife flies from 1.5 to about -3.5, past the enemy at 0 but well short of the
    // player at -10.
    player->transform()->setPosition({-10, 0, 0});
    game::EnemyAI* enemy = spawnEnemy(0);
    enemy->sightDistance = 0;
    rt.tick();
    int caught = 0;
    const int throws = 40;
    for (int i = 0; i < throws; ++i) {
        qv::GameObject* knife = shoot(1.5f, false);
        knife->tag = "Knife";
        knife->getComponent<game::Projectile>()->SetDamage(nullptr);
        qv::GameObject* part = rt.createObject("Pickup", knife->transform());
        part->addComponent<game::WeaponPickup>();
        // A catch shows as the pickup child being destroyed, which has to be read before the knife
        // itself is removed.
        const qv::Ref<qv::GameObject> pickup(part);
        runFor(0.5f);
        if (!pickup) ++caught;
        rt.destroyImmediate(knife);
    }
    // At even odds 40 throws give 20 catches with a standard deviation of about 3.2, so the bounds
    // of 10 and 30 lie some three deviations out.
    EXPECT_GT(caught, throws / 4);
    EXPECT_LT(caught, throws * 3 / 4);
    EXPECT_EQ(hp(enemy), 100) << "a caught knife deals no damage";
}

TEST_F(ProjectileTest, KnockedDownEnemyDropsItsHandKnifeWhichIsRemovedASecondLater) {
    game::EnemyAI* enemy = spawnEnemy(1);
    enemy->sightDistance = 0;
    qv::GameObject* hand = rt.createObject("HandKnife", enemy->animator->transform());
    hand->tag = "Hand_Knife";
    hand->transform()->setLocalPosition({0.3f, 1.2f, 0});
    rt.createObject("Blade", hand->transform());
    enemy->PlayerWeapon = hand;
    enemy->Picked_Item = true;
    rt.tick();
    enemy->Hit(blow(true));
    const qv::Ref<qv::GameObject> dropped(hand);
    EXPECT_FALSE(enemy->Picked_Item);
    EXPECT_EQ(hand->transform()->parent(), nullptr);
    EXPECT_NE(hand->transform()->getChild(0)->gameObject()->getComponent<qv::Rigidbody>(), nullptr);
    // The two checks, at 0.9 s and 1.1 s after the blow, bracket the removal at one second.
    runFor(0.9f);
    EXPECT_TRUE(dropped);
    runFor(0.2f);
    EXPECT_FALSE(dropped);
}

}  // namespace
}  // namespace enemytest

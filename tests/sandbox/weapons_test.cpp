// The fighter's held weapons over the sandbox's real content: wearing out by use or by hit,
// what a broken weapon leaves, and a pick-up collected by walking into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/GameManager.h"
#include "game/level/StageBounds.h"
#include "game/model/DamageObject.h"
#include "game/model/UnitState.h"
#include "game/player/BreakableObject.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "sandbox_fixture.h"

namespace {

using game::DEGENERATETYPE;
using game::UNITSTATE;

// The helpers find things by object name across the scene, so most tests count before and after an
// action and compare the difference.
class WeaponsTest : public SandboxTest {
  protected:
    // A one-handed weapon whose swing is the jab's: it reaches the dummies in front.
    game::WeaponRef weapon(DEGENERATETYPE wear, int uses) {
        // Each call builds a new weapon with a new blow, because use changes both: the uses go
        // down, and the blow's hit sound can be replaced.
        auto w = std::make_shared<game::Weapon>();
        w->weaponName = "Club";
        w->timesToUse = uses;
        w->degenerateType = wear;
        w->playerHandPrefab = {"HandKnife"};
        // This is the object remainsLeft() counts, so the two names must stay the same.
        w->WeaponEndState = {"WeaponBroken"};
        // It must differ from the blow's own "PunchHit", as the wear test recognises the last blow
        // by the changed sound.
        w->breakSound = "Block";
        auto blow = std::make_shared<game::DamageObject>();
        blow->animTrigger = "Punch1";
        blow->damage = 2;
        // 0.3 s is 18 frames. The wear test looks at frame 12 and frame 24, on either side of it,
        // so a change here has to move those checks too.
        blow->duration = 0.3f;
        blow->hitSFX = "PunchHit";
        blow->CollSize = 1.0f;
        blow->collDistance = 0.9f;
        blow->collHeight = 1.45f;
        w->damageObject = blow;
        return w;
    }
    int remainsLeft() { return count("WeaponBroken"); }
    UNITSTATE state() { return player()->getComponent<game::UnitState>()->currentState; }
    // Objects are reached through their transforms and matched by their full name. The result is a
    // copy, so a caller can destroy the objects while walking it.
    std::vector<qv::GameObject*> named(const std::string& name) {
        std::vector<qv::GameObject*> found;
        for (auto* t : rt.findObjectsOfType<qv::Transform>())
            if (t->gameObject()->name == name) found.push_back(t->gameObject());
        return found;
    }
    int count(const char* name) { return static_cast<int>(named(name).size()); }
    // Thrown knives still drawn somewhere.
    int knivesInSight() {
        // What is counted is enabled renderers, not knives: a knife drawn in two parts counts
        // twice, and a hidden one counts 0 though its object still exists.
        int drawn = 0;
        for (qv::GameObject* knife : named("ProjectileKnife"))
            for (auto* r : knife->getComponentsInChildren<qv::Renderer>())
                drawn += r->isActiveAndEnabled() ? 1 : 0;
        return drawn;
    }
};

// One row of the wear table: the kind of wear, the uses at the start and whether the swing lands,
// followed by what must be true after a single swing.
struct Wear {
    const char* name;
    DEGENERATETYPE wear;
    int uses;
    bool hits;
    bool broken;          // gone once the swing's duration has passed
    // It is compared just for a weapon that survives; rows with a broken one put 0 here.
    int usesLeft;         // when it is kept
    // True when one use is left after the swing: the blow then carries the weapon's break sound in
    // place of its hit sound.
    bool lastBlowBreaks;  // its blow now sounds like breaking
};

class WearTest : public WeaponsTest, public ::testing::WithParamInterface<Wear> {};

// One swing is followed through three moments: the press, which changes the state at once; frame
// 12, when the hit is known; and frame 24, when the wear has been settled and the fighter is idle
// again.
TEST_P(WearTest, TheWeaponWearsOutAsItsKindSays) {
    const Wear c = GetParam();
    frames(2);
    // Missing is arranged by facing alone. The short push turns the fighter but also moves him, so
    // he is put back at the origin, and the distance to the dummies is the same as in the hitting
    // rows.
    if (!c.hits) {
        stick(-1, 0);  // turned away from the dummies
        frames(2);
        stick(0, 0);
        frames(30);
        player()->transform()->setPosition({0, 0, 0});
    }
    // The test holds its own reference, so the weapon can still be examined after the fighter has
    // dropped it.
    game::WeaponRef w = weapon(c.wear, c.uses);
    combat()->equipWeapon(w);
    ASSERT_TRUE(w->handObject) << "the hand model is made under the weapon bone";
    // Counted before the swing, because the check below is on the difference: one more if the
    // weapon broke, none if it was kept.
    const int remains = remainsLeft();
    press("Fire");
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    // 12 frames are 0.2 s, inside the swing's 0.3 s.
    frames(12);  // the hit test, before the duration
    EXPECT_EQ(combat()->targetHit, c.hits);
    // 24 frames in all, or 0.4 s: the step has ended and the wear is applied.
    frames(12);  // past the duration
    EXPECT_EQ(combat()->currentWeapon == nullptr, c.broken);
    EXPECT_EQ(!w->handObject, c.broken) << "the hand model goes with it";
    EXPECT_EQ(remainsLeft() - remains, c.broken ? 1 : 0) << "what it leaves behind";
    if (!c.broken) {
        EXPECT_EQ(w->timesToUse, c.usesLeft);
    }
    // With two uses and a hit, one is left and the sound becomes "Block". A two-use weapon that
    // wears by hits and misses keeps both uses and its "PunchHit".
    EXPECT_EQ(w->damageObject->hitSFX == "Block", c.lastBlowBreaks);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

// The rows to note are the misses of the kind that wears by hits. With two uses a miss costs
// nothing, and 2 remain. With a single use the weapon breaks even so, exactly like the kind that
// wears by use.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, WearTest,
    ::testing::Values(
        Wear{"OnUseOnceHit", DEGENERATETYPE::DEGENERATEONUSE, 1, true, true, 0, false},
        Wear{"OnUseOnceMissed", DEGENERATETYPE::DEGENERATEONUSE, 1, false, true, 0, false},
        Wear{"OnUseTwiceHit", DEGENERATETYPE::DEGENERATEONUSE, 2, true, false, 1, true},
        Wear{"OnHitOnceHit", DEGENERATETYPE::DEGENERATEONHIT, 1, true, true, 0, false},
        Wear{"OnHitOnceMissed", DEGENERATETYPE::DEGENERATEONHIT, 1, false, true, 0, false},
        Wear{"OnHitTwiceHit", DEGENERATETYPE::DEGENERATEONHIT, 2, true, false, 1, true},
        Wear{"OnHitTwiceMissed", DEGENERATETYPE::DEGENERATEONHIT, 2, false, false, 2, false}),
    [](const ::testing::TestParamInfo<Wear>& info) { return std::string(info.param.name); });

// With a weapon in hand the punch button must not start the punch combo; the recorded input shows
// which way the press was taken. Five uses keep the weapon far from breaking.
TEST_F(WeaponsTest, APunchUsesTheHeldWeapon) {
    frames(2);
    combat()->equipWeapon(weapon(DEGENERATETYPE::DEGENERATEONUSE, 5));
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    EXPECT_EQ(combat()->lastAttackInput, "WeaponAttack");
}

TEST_F(WeaponsTest, WalkingIntoAPickUpCollectsItAFifthOfASecondAfterTheTouch) {
    frames(2);
    qv::GameObject* pickup = rt.createObject("Pickup");
    // With a radius of 0.3 the zone begins 0.7 units from the origin along x, so the fighter has
    // to walk to reach it.
    pickup->transform()->setPosition({1.0f, 0.9f, 0});
    auto* zone = pickup->addComponent<qv::SphereCollider>();
    zone->radius = 0.3f;
    // A trigger reports the touch without blocking the way, and the kinematic body keeps the
    // pick-up from falling.
    zone->isTrigger = true;
    pickup->addComponent<qv::Rigidbody>()->isKinematic = true;
    auto* item = pickup->addComponent<game::WeaponPickup>();
    item->weapon = weapon(DEGENERATETYPE::DEGENERATEONUSE, 3);
    // The reference turns false once the object is destroyed, whereas the plain pointer could not
    // be tested after that.
    qv::Ref<qv::GameObject> alive(pickup);
    stick(-1, 0);  // toward +x, into it
    // The touch is recognised by the fighter's change of state. The wait ends after 60 frames, and
    // -1 then still stands for no touch.
    int touchedAt = -1;
    for (int f = 0; f < 60 && touchedAt < 0; ++f) {
        frames(1);
        if (state() == UNITSTATE::PICKUPITEM) touchedAt = f;
    }
    ASSERT_GE(touchedAt, 0) << "touched it";
    stick(0, 0);
    // Counting from the touch: 10 frames are 0.17 s, before the 0.2 s mark; 3 more make 0.22 s,
    // just after it; 6 more make 0.32 s, past the end of the clip at 0.3 s.
    frames(10);  // 0.17 s
    EXPECT_TRUE(alive) << "not yet";
    frames(3);
    EXPECT_FALSE(alive) << "taken 0.2 s after the touch";
    EXPECT_NE(combat()->currentWeapon, nullptr);
    EXPECT_EQ(state(), UNITSTATE::PICKUPITEM) << "the pick-up clip still plays";
    frames(6);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "and ends at 0.3 s";
}

TEST_F(WeaponsTest, ACrateBreaksTurnedFromTheBlowAndDropsItsItemByItsChance) {
    frames(2);
    int drops = 0;
    const int crates = 40;
    // Each crate gets a fixed seed, so its drop is the same in every run and the totals below
    // cannot vary by luck.
    for (uint32_t seed = 1; seed <= crates; ++seed) {
        rt.random().setSeed(seed);
        qv::GameObject* crate = qv::Assets::of(rt).instantiate("Crate", {3, 0, -1.6f});
        ASSERT_NE(crate->layer, qv::LayerTable::nameToLayer("DestroyableObject"))
            << "until it starts";
        // The crate takes its layer when it starts, which needs a frame; the layer is checked on
        // both sides of that frame.
        frames(1);
        EXPECT_EQ(crate->layer, qv::LayerTable::nameToLayer("DestroyableObject"));
        qv::Ref<qv::GameObject> alive(crate);
        // Counted just before the blow, since the item and the pieces appear within Hit itself,
        // with no frame in between.
        const int pickups = count("HealthPickup");
        // The blow names the fighter as its source. He stands on the -x side of the crate, and the
        // pieces turn according to where he is.
        auto blow = std::make_shared<game::DamageObject>(5, player());
        crate->getComponent<game::BreakableObject>()->Hit(blow);
        drops += count("HealthPickup") - pickups;
        qv::GameObject* pieces = rt.find("CrateBroken");
        // The pieces are looked up by name, which finds this crate's own because the previous
        // round's were destroyed.
        ASSERT_NE(pieces, nullptr);
        // The blow came from -x: the pieces look along -z (the forward axis times -1).
        EXPECT_LT(pieces->transform()->forward().z, -0.9f);
        // The crate itself is gone once the next frame has run.
        frames(1);
        EXPECT_FALSE(alive) << "broken";
        // Pieces and items are cleared away, so the next round's count and lookup start from an
        // empty stage. The frame that follows lets the removal take effect.
        for (qv::GameObject* go : named("CrateBroken"))
            rt.destroy(go);
        for (qv::GameObject* go : named("HealthPickup"))
            rt.destroy(go);
        frames(1);
    }
    // Of 40 crates about 13 should drop. In whole numbers the limits are 6 and 26, both excluded,
    // so 7 to 25 passes.
    EXPECT_GT(drops, crates / 6) << "one crate in three holds an item";
    EXPECT_LT(drops, crates * 2 / 3);
}

// The stages' other props: a barrel holds a health pick-up one time in four, a bin nothing;
// each breaks into its own pieces.
TEST_F(WeaponsTest, BarrelsAndBinsBreakIntoTheirPiecesAndDropByTheirOwnChance) {
    struct Case {
        const char* prop;
        const char* pieces;
        // Both limits are included. The barrel's 4 to 18 lies around the expected 10, and the
        // bin's 0 and 0 allow no drop at all.
        int fewestDrops, mostDrops;  // of 40
    };
    frames(2);
    // The barrel breaks into the same kind of pieces as the crate; the bin has its own.
    for (const Case& c : {Case{"Barrel", "CrateBroken", 4, 18}, Case{"Bin", "BinBroken", 0, 0}}) {
        SCOPED_TRACE(c.prop);
        int drops = 0;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            rt.random().setSeed(seed);
            qv::GameObject* prop = qv::Assets::of(rt).instantiate(c.prop, {3, 0, -1.6f});
            ASSERT_NE(prop, nullptr);
            frames(1);
            const qv::Ref<qv::GameObject> alive(prop);
            const int pickups = count("HealthPickup");
            prop->getComponent<game::BreakableObject>()->Hit(
                std::make_shared<game::DamageObject>(5, player()));
            drops += count("HealthPickup") - pickups;
            // Exactly one set of pieces may exist, which also proves that the previous round was
            // cleared.
            EXPECT_EQ(count(c.pieces), 1);
            frames(1);
            EXPECT_FALSE(alive);
            // For a prop that dropped nothing the second list is simply empty.
            for (const char* left : {c.pieces, "HealthPickup"})
                for (qv::GameObject* go : named(left))
                    rt.destroy(go);
            frames(1);
        }
        EXPECT_GE(drops, c.fewestDrops);
        EXPECT_LE(drops, c.mostDrops);
    }
}

// A prop a blow breaks is of no use where the fighter cannot walk up to it.
TEST_F(WeaponsTest, EveryBreakablePropOfTheStagesStandsWhereTheFighterCanReachIt) {
    // Counted over the five stages together, so a single stage may have no such prop.
    int props = 0;
    for (const char* stage :
         {"Stage_Street", "Stage_Dock", "Stage_Rooftop", "Stage_Warehouse", "Stage_Arena"}) {
        SCOPED_TRACE(stage);
        // The copy is placed at the origin, so the props' world positions can be compared directly
        // with the limits stored in the stage.
        qv::GameObject* copy = qv::Assets::of(rt).instantiate(stage, {0, 0, 0});
        ASSERT_NE(copy, nullptr);
        auto* bounds = copy->getComponent<game::StageBounds>();
        ASSERT_NE(bounds, nullptr);
        for (auto* prop : copy->getComponentsInChildren<game::BreakableObject>()) {
            ++props;
            const qv::Vec3 at = prop->transform()->position();
            // Along the stage the limits are strict, while the depth allows half a unit more on
            // both sides: with maxZ at 2.5, a prop at 3.0 still passes.
            EXPECT_TRUE(at.x >= bounds->minX && at.x <= bounds->maxX) << prop->gameObject()->name;
            EXPECT_TRUE(at.z >= bounds->minZ - 0.5f && at.z <= bounds->maxZ + 0.5f)
                << prop->gameObject()->name << " at depth " << at.z;
        }
        // Destroyed at once and not at a later frame, as no frame runs before the next stage is
        // made.
        rt.destroyImmediate(copy);
    }
    // Without a minimum the loop would pass even if no prop were found.
    EXPECT_GE(props, 3);
}

TEST_F(WeaponsTest, AHealthPickUpHealsAndLetsTheLevelDropAnother) {
    frames(2);
    auto* health = player()->getComponent<game::HealthSystem>();
    // Half the health is taken first, so the heal has room to show: 100 - 50 + 25 = 75.
    health->SubstractHealth(50);
    // The flag is static and is set by hand, as no level has dropped this pick-up. Collecting it
    // must clear the flag, or the level would go on believing one is lying about.
    game::GameManager::health_power_exist = true;
    // It is put so close that it is collected without a step.
    qv::GameObject* pickup = qv::Assets::of(rt).instantiate("HealthPickup", {0.3f, 0, 0});
    qv::Ref<qv::GameObject> alive(pickup);
    frames(3);
    EXPECT_EQ(health->CurrentHp, 75);
    EXPECT_FALSE(game::GameManager::health_power_exist);
    EXPECT_FALSE(alive);
}

// A knife thrown at an enemy within reach either hurts it by the knife's blow or is snatched
// out of the air (about half the time) and hurts nothing; over a run of seeds both happen.
TEST_F(WeaponsTest, AThrownKnifeHurtsTheEnemyItReachesUnlessTheEnemySnatchesIt) {
    // With the dummies out of the way, the spawned enemy is the one target in the knife's path.
    for (const char* dummy : {"Dummy A", "Dummy B"})
        object(dummy)->setActive(false);
    frames(2);
    game::EnemyAI* enemy = spawnEnemy("EnemyBrawler", -3);
    ASSERT_NE(enemy, nullptr);
    auto* health = enemy->getComponent<game::HealthSystem>();
    int hurt = 0, snatched = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rt.random().setSeed(seed);
        // Place and health are restored each round, so an earlier hit neither shifts the distance
        // nor changes the sum.
        enemy->transform()->setPosition({-3, 0, 0});
        health->CurrentHp = health->MaxHp;
        frames(30);  // any reaction to the last knife is over
        // A thrown knife is spent, so each round equips a new one.
        auto knife = std::make_shared<game::Weapon>();
        knife->weaponName = "Knife";
        knife->damageObject = std::make_shared<game::DamageObject>();
        knife->damageObject->animTrigger = "Shoot";  // the throwing arm's clip releases it
        knife->damageObject->damage = 4;
        knife->damageObject->duration = 0.4f;
        combat()->equipWeapon(knife);
        press("Fire");
        // 40 frames are 0.67 s: the 0.4 s throw and the flight are both over before the result is
        // read.
        frames(40);
        // A loss of 4 is the knife's damage exactly once. Any other amount but 0 would mean a
        // second hit or another blow.
        const int lost = health->MaxHp - health->CurrentHp;
        EXPECT_TRUE(lost == 0 || lost == 4) << "the knife's own blow or nothing";
        EXPECT_EQ(knivesInSight(), 0) << "spent or snatched, it is gone from sight";
        (lost == 4 ? hurt : snatched)++;
    }
    // The twelve rounds are split between the two outcomes, and at least two of each are required.
    EXPECT_GT(hurt, 1);
    EXPECT_GT(snatched, 1);
}

// The shooting practice stage: its HUD counts the gun's rounds down, an empty gun brings up the
// reload button (the joystick waits for it), and the reload puts a full gun back in hand.
class ShootingPracticeTest : public WeaponsTest {
  protected:
    // The base loads the first sandbox along with types and content, then this scene is loaded
    // after it. It brings its own enemies, so they have to be stood down again.
    void SetUp() override {
        WeaponsTest::SetUp();
        ASSERT_TRUE(qv::SceneManager::of(rt).load("sandbox_shooting"));
        for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy"))
            enemy->setActive(false);
        frames(2);
    }
    std::string rounds() { return object("HUD/Ammo/Count")->getComponent<qv::Text>()->text; }
    // The base and the handle must both accept touches, so the result is false as soon as one of
    // them is switched off.
    bool joystickTakesTouches() {
        return object("FightControls/JoystickZone/Joystick")
                   ->getComponent<qv::Image>()
                   ->raycastTarget &&
               object("FightControls/JoystickZone/Joystick/Handle")
                   ->getComponent<qv::Image>()
                   ->raycastTarget;
    }
};

TEST_F(ShootingPracticeTest, TheHudCountsTheRoundsAndReloadsAnEmptyGun) {
    // The gun is remembered so that the end of the test can tell that the very same one is back in
    // hand.
    const game::WeaponRef gun = combat()->Gun;
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(rounds(), "30");
    EXPECT_EQ(rt.find("HUD/Reload"), nullptr);
    // Thirty shots bring the count from 29 down to 0. Each takes 22 frames, or 0.37 s, and the
    // reload button must be missing after every one but the last.
    for (int left = 29; left >= 0; --left) {
        press("Fire");
        frames(1);
        ASSERT_EQ(rounds(), std::to_string(left));
        frames(21);  // the shot is over: the next one can go
        ASSERT_EQ(rt.find("HUD/Reload") != nullptr, left == 0) << left << " rounds left";
    }
    EXPECT_FALSE(joystickTakesTouches()) << "the joystick waits for the reload";
    EXPECT_EQ(combat()->currentWeapon, nullptr) << "the empty gun is spent";
    // With no gun in hand the press must neither take the count below 0 nor bring the gun back.
    press("Fire");
    frames(1);
    EXPECT_EQ(rounds(), "0") << "an empty gun fires nothing";

    // The reload goes through a tap on the button itself, so the button must be on the screen and
    // open to touches.
    step("tap", qv::Json("HUD/Reload"));
    // After 30 frames (0.5 s) the hands are still empty; after 40 more (1.17 s in all) the gun is
    // back, so the reload ends somewhere between.
    frames(30);
    EXPECT_EQ(combat()->currentWeapon, nullptr) << "half a second into the reload";
    frames(40);
    EXPECT_EQ(combat()->currentWeapon, gun);
    EXPECT_EQ(rounds(), "30");
    EXPECT_EQ(rt.find("HUD/Reload"), nullptr);
    EXPECT_TRUE(joystickTakesTouches());
    // The last shot shows that the reloaded gun really fires: state and count are read right after
    // the press, with no frame between.
    press("Fire");
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
    EXPECT_EQ(rounds(), "29");
}

}  // namespace

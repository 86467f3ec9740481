// Hit points: clamping, the health event, "Death" at 0, the player's bar and the enemy bar.
#include <gtest/gtest.h>

#include "engine/content/assets.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/units/UIHUDHealthBar.h"
#include "tests/game/game_fixture.h"
#include "tests/game/level_fixture.h"
#include "tests/game/unit_fixture.h"

namespace {

using game::HealthSystem;
using gametest::DeathCounter;
using gametest::HealthEvents;

// Registers the test types up front, so that makeUnit can attach them in each test.
class HealthSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { gametest::registerTestTypes(); }
    qv::Runtime rt;
};

TEST_F(HealthSystemTest, StartAnnouncesTheFullBar) {
    // Created before the tick, because the event to be caught is raised while the unit starts.
    HealthEvents events;
    qv::GameObject* unit = gametest::makeUnit(rt, "unit", "Enemy");
    rt.tick();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].percentage, 1.0f);
    EXPECT_EQ(events.seen[0].unit, unit);
}

// The steps run on one unit with a maximum of 20, each from where the last one ended: 20 - 10 =
// 10, then 10 + 4 = 14, then 64 is cut to 20, and so on down to 0 and up to 2. Reordering the rows
// changes the expected values.
TEST_F(HealthSystemTest, ChangesAreClampedAndEachRaisesTheEvent) {
    struct Step {
        const char* what;
        bool heal;
        int amount;
        int hpAfter;
        float percentage;
    } steps[] = {
        {"half", false, 10, 10, 0.5f},
        {"negative damage heals", false, -4, 14, 0.7f},
        {"heal beyond the maximum", true, 50, 20, 1.0f},
        {"heal at full still raises", true, 5, 20, 1.0f},
        {"negative healing damages", true, -6, 14, 0.7f},
        {"damage beyond zero", false, 1000, 0, 0.0f},
        {"healing from zero never sends Death", true, 2, 2, 0.1f},
    };
    qv::GameObject* unit = gametest::makeUnit(rt, "unit", "Player");
    rt.tick();
    // Created after the first tick, so the event from the start is not recorded.
    HealthEvents events;
    auto* health = unit->getComponent<HealthSystem>();
    for (const Step& s : steps) {
        const size_t before = events.seen.size();
        s.heal ? health->AddHealth(s.amount) : health->SubstractHealth(s.amount);
        EXPECT_EQ(health->CurrentHp, s.hpAfter) << s.what;
        // Exactly one more event per step, even where the hit points stay the same, as with
        // healing at full.
        ASSERT_EQ(events.seen.size(), before + 1) << s.what;
        EXPECT_FLOAT_EQ(events.seen.back().percentage, s.percentage) << s.what;
    }
    // Of the seven steps, one ends at 0.
    EXPECT_EQ(unit->getComponent<DeathCounter>()->deaths, 1);
}

// From 5 points, a blow of 4 leaves 1 and sends nothing; the next brings 0 and the first Death; a
// further blow on 0 sends the second.
TEST_F(HealthSystemTest, EveryBlowThatLeavesZeroSendsDeathAgain) {
    qv::GameObject* unit = gametest::makeUnit(rt, "unit", "Player", 5);
    rt.tick();
    auto* health = unit->getComponent<HealthSystem>();
    auto* deaths = unit->getComponent<DeathCounter>();
    health->SubstractHealth(4);
    EXPECT_EQ(deaths->deaths, 0);
    health->SubstractHealth(1);
    EXPECT_EQ(deaths->deaths, 1);
    EXPECT_TRUE(health->isDead());
    health->SubstractHealth(3);
    EXPECT_EQ(deaths->deaths, 2);
    // Invulnerable units take no damage and are not told again.
    health->invulnerable = true;
    health->SubstractHealth(3);
    EXPECT_EQ(deaths->deaths, 2);
}

// The counter sits on the root and the health on a child, so the message has to travel up the
// hierarchy to be counted.
TEST_F(HealthSystemTest, DeathReachesTheUnitRootFromAHealthSystemLowerDown) {
    qv::GameObject* root = rt.createObject("root");
    root->addComponent<DeathCounter>();
    qv::GameObject* body = rt.createObject("body", root->transform());
    auto* health = body->addComponent<HealthSystem>();
    rt.tick();
    health->SubstractHealth(20);
    EXPECT_EQ(root->getComponent<DeathCounter>()->deaths, 1);
}

TEST_F(HealthSystemTest, AnEnemyShowsWhatIsLeftAndIsRetaggedDeadBeforeTheLastEvent) {
    qv::Assets::of(rt).setContentDir(gametest::fixtureDir());
    qv::GameObject* unit = gametest::makeUnit(rt, "grunt", "Enemy");
    auto* health = unit->getComponent<HealthSystem>();
    // Both display settings are in place before the unit starts.
    health->Show_Floating_health = true;
    health->Floatingrexrprefab = {"FloatingNumber"};
    rt.tick();
    HealthEvents events;
    health->SubstractHealth(6);
    // The floating number is spawned as a child of the unit and shows what is left, 20 - 6 = 14,
    // not the damage dealt.
    ASSERT_EQ(unit->transform()->childCount(), 1);
    auto* number =
        unit->transform()->getChild(0)->gameObject()->getComponentInChildren<qv::TextMesh>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "14");
    health->SubstractHealth(14);
    EXPECT_EQ(unit->tag, "dead");
    ASSERT_EQ(events.seen.size(), 2u);
    // The tag as it was at the moment of the event, which proves the order: a check of the unit
    // afterwards could not tell whether the tag changed before or after.
    EXPECT_EQ(events.seen[1].tagWhenRaised, "dead");
    // Still the one number from the first blow; the killing blow adds none.
    EXPECT_EQ(unit->transform()->childCount(), 1);
}

TEST_F(HealthSystemTest, InvulnerableDamageOnlyRefreshesTheDisplays) {
    qv::GameObject* unit = gametest::makeUnit(rt, "unit", "Player");
    auto* health = unit->getComponent<HealthSystem>();
    health->invulnerable = true;
    // A value below the maximum, so that a refresh which wrongly showed a full bar would be
    // noticed. The share is 12 / 20 = 0.6.
    health->CurrentHp = 12;
    rt.tick();
    HealthEvents events;
    health->SubstractHealth(5);
    EXPECT_EQ(health->CurrentHp, 12);
    // The float copies are brought up to date even though the blow took nothing.
    EXPECT_EQ(health->currentHp_Float, 12);
    EXPECT_EQ(health->maxHp_Float, 20);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_FLOAT_EQ(events.seen[0].percentage, 0.6f);
}

TEST_F(HealthSystemTest, ThePlayersBarIsFilledWithTheShareLeft) {
    qv::GameObject* bar = rt.createObject("bar");
    // The unit finds its bar by this tag when it starts, so the bar has to exist before the tick.
    bar->tag = "health_bar";
    auto* image = bar->addComponent<qv::Image>();
    qv::GameObject* unit = gametest::makeUnit(rt, "hero", "Player");
    rt.tick();
    auto* health = unit->getComponent<HealthSystem>();
    ASSERT_EQ(health->Health_Bar.get(), bar);
    health->SubstractHealth(15);
    // 5 of 20 points are left, a quarter; healing 5 more makes it half.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    health->AddHealth(5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

}  // namespace

namespace {

// An enemy health bar with its slider, as the HUD has it.
struct EnemyHealthBarTest : ::testing::Test {
    EnemyHealthBarTest() {
        gametest::registerTestTypes();
        qv::GameObject* bar = rt.createObject("EnemyBar");
        sliderObject = rt.createObject("Slider");
        // The slider has an object of its own under the bar, so hiding it leaves the bar's object,
        // and the component on it, active for the next event.
        sliderObject->transform()->setParent(bar->transform());
        slider = sliderObject->addComponent<qv::Slider>();
        bar->addComponent<game::UIHUDHealthBar>()->HpSlider = qv::Ref<qv::Slider>(slider);
    }
    qv::Runtime rt;
    qv::GameObject* sliderObject = nullptr;
    qv::Slider* slider = nullptr;
};

// The enemy bar follows the enemy hit last and, once that enemy dies, empties and goes away
// 2 s later instead of keeping the value of the blow before the last.
TEST_F(EnemyHealthBarTest, TheBarOfAnEnemyThatDiesEmptiesAndHides) {
    qv::GameObject* unit = gametest::makeUnit(rt, "grunt", "Enemy");
    rt.tick();
    // The unit's start raises a health event as well, so the slider is checked after a second
    // frame.
    rt.tick();
    EXPECT_FALSE(sliderObject->activeSelf()) << "hidden until an enemy is hit";
    auto* health = unit->getComponent<HealthSystem>();
    health->SubstractHealth(5);
    EXPECT_TRUE(sliderObject->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    health->SubstractHealth(15);
    EXPECT_EQ(unit->tag, "dead");
    // The unit is already tagged dead by the time its last event arrives, and the bar must still
    // take it as that of its enemy.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // At most 60 steps of 0.05 s, 3 s in all, which leaves a margin over the 2 s; the loop ends as
    // soon as the slider is hidden.
    for (int i = 0; i < 60 && sliderObject->activeSelf(); ++i)
        rt.tick(0.05f);
    EXPECT_FALSE(sliderObject->activeSelf()) << "gone 2 s after the death";
    // A player's death, or any other unit's, is not the enemy bar's.
    qv::GameObject* other = gametest::makeUnit(rt, "crate", "Untagged");
    rt.tick();
    other->getComponent<HealthSystem>()->SubstractHealth(20);
    EXPECT_FALSE(sliderObject->activeSelf());
}

// An enemy hit within 2 s of another's death keeps the bar: the hide the death scheduled is
// called off, so the bar does not vanish in the middle of the next fight.
TEST_F(EnemyHealthBarTest, AnEnemyHitAfterAnothersDeathKeepsTheBar) {
    qv::GameObject* first = gametest::makeUnit(rt, "grunt", "Enemy");
    qv::GameObject* second = gametest::makeUnit(rt, "thug", "Enemy");
    rt.tick();
    rt.tick();
    first->getComponent<HealthSystem>()->SubstractHealth(20);
    // 20 steps of 0.05 s are 1 s, so the second enemy is hit halfway through the wait for hiding.
    for (int i = 0; i < 20; ++i)
        rt.tick(0.05f);
    second->getComponent<HealthSystem>()->SubstractHealth(5);
    // Two more seconds, 3 s after the first death. A hide that was still pending would have fired
    // 1 s earlier.
    for (int i = 0; i < 40; ++i)
        rt.tick(0.05f);
    EXPECT_TRUE(sliderObject->activeSelf()) << "2 s after the first death, the second is shown";
    // The share of the second enemy, 15 of 20, and no longer the 0 of the first.
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    second->getComponent<HealthSystem>()->SubstractHealth(15);
    for (int i = 0; i < 60 && sliderObject->activeSelf(); ++i)
        rt.tick(0.05f);
    EXPECT_FALSE(sliderObject->activeSelf()) << "and its own death still hides the bar";
}

// Gives the level test its own suite name while taking everything from LevelTest.
class LevelEnemyBarTest : public leveltest::LevelTest {};

// In the level, whenever the enemy bar is up it names its enemy: also when a newly spawned
// enemy's first health event brings it up, before anyone was hit.
TEST_F(LevelEnemyBarTest, TheEnemyBarNamesTheEnemyItShows) {
    ASSERT_TRUE(playLevelOne());
    game::UIHUDHealthBar* enemyBar = nullptr;
    // The level has displays for both sides; the one not marked as the player's is the bar under
    // test.
    for (auto* display : rt.findObjectsOfType<game::UIHUDHealthBar>())
        if (!display->isPlayer) enemyBar = display;
    ASSERT_NE(enemyBar, nullptr);
    ASSERT_TRUE(enemyBar->HpSlider && enemyBar->nameField);
    qv::GameObject* barObject = enemyBar->HpSlider->gameObject();
    qv::Text* name = enemyBar->nameField.get();
    const qv::Vec3 at = rt.findWithTag("Player")->transform()->position() + qv::Vec3{-4, 0, 0};
    int shown = 0;
    for (const char* kind : {"EnemyBrawler", "EnemyKicker", "EnemyHeavy"}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(qv::Assets::of(rt).instantiate(kind, at), nullptr);
        // Half a second, checked frame by frame, because a bar that is nameless for a single frame
        // already counts as a failure.
        for (int i = 0; i < 30; ++i) {
            rt.tick(1.0f / 60);
            // Frames with the bar hidden say nothing about the name. The shown count makes sure
            // that the bar did come up, or the loop could pass without checking anything.
            if (!barObject->activeInHierarchy()) continue;
            ++shown;
            ASSERT_FALSE(name->text.empty()) << "the bar is up without a name at frame " << i;
        }
    }
    EXPECT_GT(shown, 0) << "a new enemy's first event shows the bar";
}

}  // namespace

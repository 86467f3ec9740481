// The level's control sets over the real content: the HUD's switch button swaps the fighting
// buttons for the bat's and back, with the bat in the fighter's hand meanwhile; a bat swing
// lands on an enemy in front; buttons hidden for a grab come back as the set in use; the switch
// button hides with the controls, at a won level's end as at a lost one's.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_manager.h"
#include "engine/content/script_steps.h"
#include "game/level/game_starter.h"
#include "game/model/UnitState.h"
#include "game/model/game_data.h"
#include "game/player/PlayerCombat.h"
#include "game/player/SwitchControls.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

namespace {

constexpr const char* kFightButtons = "FightControls/Buttons";
constexpr const char* kBatButtons = "FightControls/BaseBallBatControls";
constexpr const char* kSwitch = "FightControls/SwitchControls";

class ControlSetsTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        ASSERT_TRUE(playLevelOne());
        frames(1);
        player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        hud = rt.findObjectOfType<IngameGui>();
        ASSERT_NE(hud, nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.tick(1.0f / 60.0f);
    }
    // A finger on the middle of the widget, lifted on the next frame, as a player taps.
    void tap(const char* path) {
        const qv::ScriptStepKind* kind = qv::ScriptSteps::find("tap");
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->run(rt, qv::Json(path)), "") << path;
        frames(2);
    }
    // Found only while it and every parent are switched on.
    bool shown(const char* path) const { return rt.find(path) != nullptr; }
    bool batInHand() const {
        qv::GameObject* bat = player->getComponent<PlayerCombat>()->BaseBallBatInHand.get();
        return bat && bat->activeInHierarchy();
    }
    // The weapon chosen in the menu (the knuckles on a first start).
    bool menuWeaponInHand() const {
        qv::Transform* knuckles = player->transform()->find("Model/WeaponBone/Knuckles");
        return knuckles && knuckles->gameObject()->activeInHierarchy();
    }

    qv::GameObject* player = nullptr;
};

TEST_F(ControlSetsTest, TheSwitchButtonSwapsTheFightingAndBatSetsAndTheBatInHand) {
    ASSERT_TRUE(shown(kSwitch));
    EXPECT_TRUE(shown(kFightButtons));
    EXPECT_FALSE(shown(kBatButtons));
    EXPECT_FALSE(batInHand());
    EXPECT_TRUE(menuWeaponInHand());
    tap(kSwitch);
    EXPECT_FALSE(shown(kFightButtons));
    EXPECT_TRUE(shown("FightControls/BaseBallBatControls/Bat"));
    EXPECT_TRUE(shown("FightControls/JoystickZone/Joystick")) << "the joystick serves both sets";
    EXPECT_TRUE(batInHand());
    EXPECT_FALSE(menuWeaponInHand()) << "one weapon in the hand";
    tap(kSwitch);
    EXPECT_TRUE(shown("FightControls/Buttons/Punch"));
    EXPECT_FALSE(shown(kBatButtons));
    EXPECT_FALSE(batInHand());
    EXPECT_TRUE(menuWeaponInHand());
}

TEST_F(ControlSetsTest, ABatSwingLandsOnTheEnemyInFront) {
    tap(kSwitch);
    // The first enemies stand still, one of them where the fighter faces.
    std::vector<EnemyAI*> enemies = rt.findObjectsOfType<EnemyAI>();
    ASSERT_FALSE(enemies.empty());
    for (EnemyAI* enemy : enemies) {
        enemy->enableAI = false;
        enemy->transform()->setPosition({-20, 0, 0});
    }
    EnemyAI* target = enemies.front();
    const qv::Vec3 front = player->transform()->find("EnemyPoints/Front")->position();
    target->transform()->setPosition(front);
    frames(2);
    auto* health = target->getComponent<HealthSystem>();
    const int before = health->CurrentHp;
    tap("FightControls/BaseBallBatControls/Bat");
    EXPECT_EQ(player->getComponent<UnitState>()->currentState, UNITSTATE::BaseBallBatAttack);
    frames(40);
    EXPECT_TRUE(player->getComponent<PlayerCombat>()->targetHit);
    EXPECT_LT(health->CurrentHp, before) << "the swing hurt it";
}

TEST_F(ControlSetsTest, ButtonsHiddenForAGrabComeBackAsTheSetInUse) {
    for (int inUse : {2, 1}) {
        if (rt.findObjectOfType<SwitchControls>()->ControlIn_Use != inUse) tap(kSwitch);
        SCOPED_TRACE("set in use " + std::to_string(inUse));
        hud->Remove_Ui_Buttons();
        EXPECT_FALSE(shown(kFightButtons));
        EXPECT_FALSE(shown(kBatButtons));
        EXPECT_FALSE(shown(kSwitch)) << "no swap of sets that are put away";
        hud->Make_Ui_Buttons_True();
        EXPECT_EQ(shown(kBatButtons), inUse == 2);
        EXPECT_EQ(shown(kFightButtons), inUse == 1);
        EXPECT_TRUE(shown(kSwitch));
    }
}

// At the level's end the fighting controls go, and the switch button with them, whichever set
// is up; it is not left alone on the screen.
TEST_F(ControlSetsTest, TheSwitchButtonGoesWithTheControlsAtTheLevelsEnd) {
    for (int inUse : {1, 2}) {
        if (rt.findObjectOfType<SwitchControls>()->ControlIn_Use != inUse) tap(kSwitch);
        SCOPED_TRACE("set in use " + std::to_string(inUse));
        ASSERT_TRUE(shown(kSwitch));
        qv::GameObject* controls = rt.find("FightControls");
        ASSERT_NE(controls, nullptr);
        hud->make_controls_false();
        EXPECT_FALSE(shown(kFightButtons));
        EXPECT_FALSE(shown(kBatButtons));
        EXPECT_FALSE(shown(kSwitch));
        controls->setActive(true);  // as a new play's start shows them
        frames(1);
        EXPECT_TRUE(shown(kSwitch));
    }
}

// A lost level takes the controls away too, whichever set is up: the result panel has no
// buttons of the fight under it.
TEST_F(ControlSetsTest, TheControlsGoWhenTheLevelIsLost) {
    for (int inUse : {1, 2}) {
        SCOPED_TRACE("set in use " + std::to_string(inUse));
        ASSERT_TRUE(playLevelOne());
        frames(1);
        player = rt.findWithTag("Player");
        ASSERT_NE(player, nullptr);
        if (rt.findObjectOfType<SwitchControls>()->ControlIn_Use != inUse) tap(kSwitch);
        ASSERT_TRUE(shown(kSwitch));
        auto* health = player->getComponent<HealthSystem>();
        health->invulnerable = false;
        health->SubstractHealth(health->CurrentHp);
        // The loss is called a while after the fall.
        for (int i = 0; i < 60 * 4 && !shown("HUD/LevelFail"); ++i)
            frames(1);
        ASSERT_TRUE(shown("HUD/LevelFail"));
        EXPECT_FALSE(shown("FightControls"));
        EXPECT_FALSE(shown(kSwitch));
    }
}

}  // namespace

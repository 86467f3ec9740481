// The special powers in the level scene over the real content (level 2, which has no opening
// cut-scene): the big-punch button's cool-down and the fighter's hand, and the power strike
// bought in the store clearing the first wave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/DemoScript.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/FireBaseScript.h"
#include "game/level/game_starter.h"
#include "game/localisation/Language_Changer_Manager.h"
#include "game/model/UnitState.h"
#include "game/model/game_data.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/UIButton.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

namespace {

// Plays the special powers inside the loaded level scene and checks what the HUD, the fighter and
// the enemies show for them. SetUp picks level 2, loads the scene, starts the game and keeps the
// HUD, through which tests reach the big-punch controller, the power strike's spawner and the
// kick's overlay. Powers are set off by input events, taps or direct calls; the tests then run
// frames, 60 to the second, and compare labels and states at chosen moments.
class PowersLevelTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
        game_data::Instance().level_no = 2;  // level 1 opens with its cut-scene
        ASSERT_TRUE(qv::SceneManager::of(rt).load("1"));
        // One frame lets the loaded objects start before the starter is looked up and told to
        // begin.
        rt.tick();
        rt.findObjectOfType<game_starter>()->start_the_game();
        rt.run(30);
        hud = rt.findObjectOfType<IngameGui>();
        ASSERT_NE(hud, nullptr);
    }

    // Gathered anew on each call. The pointers are plain, so they should not be kept over a tick
    // in which an enemy may be destroyed.
    std::vector<EnemyAI*> livingEnemies() {
        std::vector<EnemyAI*> out;
        for (qv::GameObject* go : rt.findGameObjectsWithTag("Enemy"))
            if (auto* ai = go->getComponent<EnemyAI>(); ai && !ai->isDead) out.push_back(ai);
        return out;
    }

    // Gives null when no object is tagged Player, and also when that object has no PlayerCombat.
    PlayerCombat* fighter() {
        qv::GameObject* player = rt.findWithTag("Player");
        return player ? player->getComponent<PlayerCombat>() : nullptr;
    }

    IngameGui* hud = nullptr;
};

TEST_F(PowersLevelTest, TheBigPunchShrinksTheHandAgainAndLocksItsButtonForTenSeconds) {
    PlayerCombat* combat = fighter();
    ASSERT_NE(combat, nullptr);
    // Alone (a blow that lands slows the game down), clear of the start barrier, where the
    // big punch is withheld.
    rt.find("WaveSystem")->setActive(false);
    // The wave system is already off, so no new enemies take the place of those switched off here.
    for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy"))
        enemy->setActive(false);
    combat->transform()->setPosition({-2, 0, 0});
    rt.run(2);
    ExtraPowerController* power = hud->Big_punch.get();
    ASSERT_NE(power, nullptr) << "the HUD holds the big-punch button's power";
    auto* button = power->getComponent<UIButton>();
    EXPECT_EQ(power->_TextSec->text, "Throw");
    InputManager::onInputEvent.invoke("BigPunch", BUTTONSTATE::PRESS);
    EXPECT_EQ(combat->getComponent<UnitState>()->currentState, UNITSTATE::BigPunch);
    EXPECT_EQ(combat->weaponBone->localScale(), (qv::Vec3{8, 8, 8}));
    EXPECT_FALSE(button->enabled());
    // 29 frames is still under half a second; the next two make 31, about 0.52 s, by when the
    // scale is back to 1.
    rt.run(29);
    EXPECT_EQ(combat->weaponBone->localScale(), (qv::Vec3{8, 8, 8}));
    rt.run(2);
    EXPECT_EQ(combat->weaponBone->localScale(), qv::Vec3::one()) << "half a second later";
    rt.run(60);
    // 91 frames, about 1.5 s, have passed, so the label shows whole seconds gone by, not seconds
    // left.
    EXPECT_EQ(power->_TextSec->text, "1");
    rt.run(9 * 60);
    EXPECT_EQ(power->_TextSec->text, "Throw");
    EXPECT_TRUE(button->enabled());
}

// The ready label is the interface's word for the big punch, read from the chosen language's
// file when the level starts and again when the cool-down ends.
TEST_F(PowersLevelTest, TheBigPunchsReadyLabelIsInTheChosenLanguage) {
    const struct {
        int language;
        const char* label;
    } cases[] = {{1, "Throw"}, {4, "Бросок"}, {6, "Lanzar"}, {9, "投げる"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // As the menu's language panel does.
        prefs().setInt("language_selected", c.language);
        // Called after the preference is written and before the load, since the label is read as
        // the level starts.
        Language_Changer_Manager::instance.get()->language_has_been_changed();
        ASSERT_TRUE(qv::SceneManager::of(rt).load("1"));
        rt.tick();
        rt.findObjectOfType<game_starter>()->start_the_game();
        rt.run(2);
        // Each round loads the scene again, so the HUD kept by SetUp is out of date and has to be
        // looked up afresh.
        ExtraPowerController* power = rt.findObjectOfType<IngameGui>()->Big_punch.get();
        ASSERT_NE(power, nullptr);
        EXPECT_EQ(power->_TextSec->text, c.label);
        power->StartPower();
        // 70 frames are about 1.17 s, and the 540 below bring the total to about 10.17 s, just
        // beyond the cool-down.
        rt.run(70);
        EXPECT_EQ(power->_TextSec->text, "1");
        rt.run(9 * 60);
        EXPECT_EQ(power->_TextSec->text, c.label) << "after the cool-down";
    }
}

TEST_F(PowersLevelTest, ThePowerStrikeEndsWithTheWholeWaveDead) {
    prefs().setInt("Intant_Power_Kill", 2);
    // The first wave comes in as the fighter walks up to it.
    for (int frame = 0; frame < 600 && livingEnemies().size() < 2; ++frame)
        rt.tick();
    // The wait gives up after 600 frames, 10 seconds, so the count has to be confirmed before the
    // strike is used.
    ASSERT_GE(livingEnemies().size(), 2u);
    hud->intant_power_btn_pressed();
    // One strike is spent from the stock of two.
    EXPECT_EQ(prefs().getInt("Intant_Power_Kill"), 1);
    auto* spawner = hud->intant_power_go->getComponent<DemoScript>();
    ASSERT_NE(spawner->currentPrefabScript.get(), nullptr);
    const qv::Vec3 at = spawner->currentPrefabObject->transform()->position();
    const qv::Vec3 fighterAt = rt.findWithTag("Player")->transform()->position();
    EXPECT_FLOAT_EQ(at.x, fighterAt.x - 5);
    // Those standing when the effect ends all fall; the wave then sends its next ones in.
    std::vector<qv::Ref<EnemyAI>> standing;
    for (int frame = 0; frame < 300 && !spawner->currentPrefabScript->Stopping; ++frame) {
        // Taken before each tick, so when the loop ends the list holds those alive just before the
        // frame in which Stopping came on.
        const std::vector<EnemyAI*> now = livingEnemies();
        standing.assign(now.begin(), now.end());
        rt.tick();
    }
    EXPECT_TRUE(spawner->currentPrefabScript->Stopping);
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(standing.empty()) << "the kill zone took them all before the end";
    for (const qv::Ref<EnemyAI>& enemy : standing) {
        // A Ref tests false once its object is gone, so this stops the test before a destroyed
        // enemy is read.
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->isDead) << enemy->transform()->position().x;
        EXPECT_EQ(enemy->getComponent<HealthSystem>()->CurrentHp, 0);
    }
}

TEST_F(PowersLevelTest, TheSpinningKickCoolsDownSevenSecondsWithItsCountdownOnTheButton) {
    qv::GameObject* button = rt.find("FightControls/Buttons/NewKick");
    ASSERT_NE(button, nullptr);
    auto* countdown =
        rt.find("FightControls/Buttons/NewKickCoolDown/Countdown")->getComponent<qv::Text>();
    int kicks = 0;
    // The handler writes to the local count by reference, and the static event outlives this test,
    // so the token is kept for unsubscribing at the end.
    const auto token =
        InputManager::onInputEvent.subscribe([&](const std::string& action, BUTTONSTATE s) {
            if (action == "NewKick" && s == BUTTONSTATE::PRESS) ++kicks;
        });
    qv::EventSystem::current()->tap(*button);
    rt.run(2);
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(countdown->text, "7");
    EXPECT_TRUE(hud->Hurricane_Refresh_Content->raycastTarget) << "the overlay takes the touches";
    rt.run(60);
    qv::EventSystem::current()->tap(*button);
    rt.run(2);
    EXPECT_EQ(kicks, 1) << "no second kick within the cool-down";
    // 64 frames in, about 5.93 s are left, which rounds to 6.
    EXPECT_EQ(countdown->text, "6");
    rt.run(6 * 60);
    // 424 frames, about 7.07 s, so the seven seconds are over.
    EXPECT_EQ(countdown->text, "");
    EXPECT_FALSE(hud->Hurricane_Refresh_Content->raycastTarget);
    qv::EventSystem::current()->tap(*button);
    rt.run(2);
    EXPECT_EQ(kicks, 2) << "ready again";
    InputManager::onInputEvent.unsubscribe(token);
}

}  // namespace

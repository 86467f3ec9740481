/*
 * Checks how a level starts: the frozen wait for a tap, the one-time hint, the choice of fighter
 * and stage, and the look of the cut-scene's actor. Most tests build a small start-up object in
 * code, wake it and read what it switched on, stored or spawned. The stage choice is tested as a
 * plain function, while the character and cut-scene tests load the real content folder. State
 * passes through the stored preferences and the shared game_data, so both are set before the
 * start-up component wakes or the scene loads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "engine/content/scene_manager.h"
#include "engine/core/random.h"
#include "engine/render/figure.h"
#include "game/level/game_starter.h"
#include "game/model/game_data.h"
#include "game/player/Joy_Stick_Handler.h"
#include "game/player/PlayerMovement.h"
#include "game/units/HealthSystem.h"
#include "tests/game/level_fixture.h"
#include "tests/test_support.h"

using namespace game;
using leveltest::LevelTest;

class LevelStartTest : public LevelTest {
  protected:
    // The start-up component with its panels, as the level scene "1" has it.
    game_starter* buildStarter(int level) {
        // The level number must be in place before the wake below, which already spawns the player
        // and the stage.
        game_data::Instance().level_no = level;
        buildHud();
        qv::GameObject* go = rt.createDormant("starter");
        // An off-origin place, so that the player standing here shows it was spawned at the
        // starter.
        go->transform()->setPosition({-6, 0, 0});
        starter = go->addComponent<game_starter>();
        starter->level_start_panel = qv::Ref<qv::GameObject>(child(go, "tap_to_play", false));
        starter->info = qv::Ref<qv::GameObject>(child(go, "info", false));
        starter->EnemyWaveSystem = qv::Ref<qv::GameObject>(child(go, "waves", false));
        starter->FightingControls = qv::Ref<qv::GameObject>(child(go, "fighting", false));
        qv::GameObject* stick = child(go, "joystick");
        // Starts usable, so that finding it unusable after the wake proves the starter switched it
        // off.
        stick->addComponent<Joy_Stick_Handler>()->Can_Use_Joystick = true;
        starter->Joy_Stick = qv::Ref<qv::GameObject>(stick);
        starter->PlayerPrefab = {qv::TemplateRef{"Hero"}, qv::TemplateRef{"Hero"}};
        // Stages count from 0: level 2 takes the third entry, the only "Arena", so finding that
        // object identifies the index.
        starter->levels = {qv::TemplateRef{"Street"}, qv::TemplateRef{"Dock"},
                           qv::TemplateRef{"Arena"}, qv::TemplateRef{"Street"},
                           qv::TemplateRef{"Dock"}};
        rt.wake(*go);
        return starter;
    }
    bool joystickUsable() const {
        return starter->Joy_Stick->getComponent<Joy_Stick_Handler>()->Can_Use_Joystick;
    }

    // Owned by the runtime; it dangles once its object is destroyed, until buildStarter sets it
    // again.
    game_starter* starter = nullptr;
};

TEST_F(LevelStartTest, TheLevelWaitsFrozenBehindTapToPlay) {
    buildStarter(2);
    EXPECT_FLOAT_EQ(rt.timeScale(), 0);
    EXPECT_TRUE(starter->level_start_panel->activeSelf());
    EXPECT_FALSE(joystickUsable());
    ASSERT_TRUE(starter->player);
    EXPECT_EQ(starter->player->name, "Hero");
    EXPECT_EQ(starter->player->transform()->position(), (qv::Vec3{-6, 0, 0}));
    EXPECT_TRUE(rt.find("Arena")) << "level 2 plays stage 2";
    EXPECT_TRUE(rt.find("InputManager"));
    EXPECT_EQ(prefs().getInt("Character_Selected"), 1);
    // Read before the first tick, because the controller's start resets this static count during
    // that tick.
    EXPECT_EQ(GameManager::level_start_count, 1);
    rt.tick();
    EXPECT_TRUE(starter->EnemyWaveSystem->activeSelf()) << "the waves exist while frozen";
    EXPECT_EQ(GameManager::level_start_count, 0) << "the outcome controller's start clears it";

    starter->start_the_game();
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
    EXPECT_FALSE(starter->level_start_panel->activeSelf());
    EXPECT_TRUE(joystickUsable());
    EXPECT_TRUE(starter->FightingControls->activeSelf());

    // Any value but 1 would do: a second tap that ran the start again would put the scale back to
    // 1.
    rt.setTimeScale(0.5f);
    starter->start_the_game();
    EXPECT_FLOAT_EQ(rt.timeScale(), 0.5f) << "a second tap does nothing";
}

TEST_F(LevelStartTest, TheHintShowsOnTheFirstStartOfLevelOneOnly) {
    buildStarter(1);
    EXPECT_TRUE(starter->info->activeSelf());
    EXPECT_EQ(prefs().getInt("info"), 1) << "stored at the start, not at the tap";
    // Only the starter goes; the stored "info" value stays, and that is what keeps the hint off
    // the second time.
    rt.destroyImmediate(starter->gameObject());
    buildStarter(1);
    EXPECT_FALSE(starter->info->activeSelf());
}

TEST_F(LevelStartTest, AStoredCharacterWithoutATemplateIsReported) {
    // The list built here has two entries, so 7 lies past its end.
    prefs().setInt("character_sel_1", 7);
    buildStarter(1);
    ASSERT_TRUE(starter->player) << "the first character plays instead";
    EXPECT_TRUE(logged("no player template for the stored character number 7"));
}

TEST(StageChoiceTest, LevelTwentyOneHasTheLastStageAndOthersNeverDrawIt) {
    // The fixed seed makes the draws the same on every run.
    qv::Random random(3);
    for (int level : {1, 2, 3})
        EXPECT_EQ(game_starter::stageIndex(level, 5, random), level);
    // With five stages the last index is 4, kept for level 21.
    EXPECT_EQ(game_starter::stageIndex(21, 5, random), 4);
    std::set<int> drawn;
    // 800 draws over four levels: the set must hold each of 0 to 3, and a single 4 would fail it.
    for (int i = 0; i < 200; ++i)
        for (int level : {4, 20, 22, 40})
            drawn.insert(game_starter::stageIndex(level, 5, random));
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
    // With no stages there is no valid index, so the answer is -1 even for a level that draws at
    // random.
    EXPECT_EQ(game_starter::stageIndex(4, 0, random), -1);
}

TEST_F(LevelStartTest, TheThreeCharactersShareTheFightersControllerWithTheirOwnNames) {
    // Replaces the fixture folder set in SetUp, since these templates belong to the real content.
    qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
    const std::pair<const char*, const char*> characters[] = {
        {"Fighter", "Kai"}, {"Fighter_Mara", "Mara"}, {"Fighter_Dex", "Dex"}};
    for (const auto& [name, shown] : characters) {
        qv::GameObject* original = qv::Assets::of(rt).getTemplate(name);
        ASSERT_NE(original, nullptr) << name;
        qv::GameObject* copy = rt.instantiate(*original);
        EXPECT_EQ(copy->tag, "Player") << name;
        EXPECT_EQ(copy->getComponent<HealthSystem>()->PlayerName, shown);
        EXPECT_NE(copy->getComponent<PlayerMovement>(), nullptr) << name;
        // Removed at once, so that copies tagged "Player" do not pile up from one character to the
        // next.
        rt.destroyImmediate(copy);
    }
}

// The opening cut-scene's actor stands for the fighter the player chose.
TEST_F(LevelTest, TheCutScenesActorWearsTheChosenFightersLook) {
    qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
    for (int character = 1; character <= 3; ++character) {
        SCOPED_TRACE(character);
        // Stored before the load, so the freshly loaded scene starts with this choice.
        prefs().setInt("character_sel_1", character);
        game_data::Instance().level_no = 1;
        ASSERT_TRUE(qv::SceneManager::of(rt).load("1"));
        rt.tick();
        auto* start = rt.findObjectOfType<game_starter>();
        start->start_the_game();
        rt.tick();
        const qv::GameObject* actor = rt.find("CutScene/Actor/Model");
        ASSERT_NE(actor, nullptr);
        const auto* look = actor->getComponent<qv::Figure>();
        // The stored number indexes the list directly, so characters 1 to 3 use entries 1 to 3 and
        // entry 0 is not reached here.
        const qv::GameObject* fighter =
            qv::Assets::of(rt).getTemplate(start->PlayerPrefab[character].name);
        const auto* chosen =
            fighter->transform()->find("Model")->gameObject()->getComponent<qv::Figure>();
        EXPECT_EQ(look->top, chosen->top);
        EXPECT_EQ(look->hair, chosen->hair);
        EXPECT_FLOAT_EQ(look->height, chosen->height);
        EXPECT_TRUE(look->enabled());
    }
}

/*
 * Checks what outlives a scene or a session: the game_data record, and the stored preferences
 * behind the menus, volumes and tutorial. Seeding writes a value only where the key is absent, so
 * the order in which parts of the game seed a key decides its value. Many reads pass -1 as the
 * fallback, which tells a missing key from a stored 0. Static state such as
 * tutorial::is_tut_running is shared between instances, so a test that needs it clear resets it.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/services/prefs.h"
#include "game/level/GameManager1.h"
#include "game/level/store_item_controller.h"
#include "game/model/game_data.h"
#include "game/model/tutorial.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

using SavedProgressTest = LevelTest;

TEST_F(SavedProgressTest, AFreshStoreYieldsCharacterWeaponAndLevelOneAndSeedsThem) {
    game_data& data = game_data::Instance();
    EXPECT_EQ(data.level_no, 1);
    EXPECT_EQ(data.get_ist_character_no(), 1);
    EXPECT_EQ(data.get_ist_weapon_no(), 1);
    EXPECT_EQ(data.get_level_no(), 1);
    // Reading through the getters above is what stored these values. Without that, the fallback of
    // -1 would come back.
    EXPECT_EQ(prefs().getInt("character_sel_1", -1), 1);
    EXPECT_EQ(prefs().getInt("weapon_sel_1", -1), 1);
    EXPECT_EQ(prefs().getInt("levels_unlocked", -1), 1);

    data.set_ist_character_no(3);
    data.set_ist_weapon_no(2);
    data.set_level_no(7);
    EXPECT_EQ(data.get_ist_character_no(), 3);
    EXPECT_EQ(data.get_ist_weapon_no(), 2);
    EXPECT_EQ(data.get_level_no(), 7) << "a stored value is not seeded over";
    EXPECT_EQ(data.level_no, 1) << "the level being played is not the unlocked count";
}

TEST_F(SavedProgressTest, TheRecordIsCreatedOnceAndSurvivesSceneLoads) {
    game_data& data = game_data::Instance();
    EXPECT_EQ(&game_data::Instance(), &data);
    EXPECT_EQ(data.gameObject()->name, "game_data");
    data.level_no = 5;
    rt.beginScene("next");
    // The old reference may be used again only if the record survived the load, so a failure here
    // ends the test.
    ASSERT_TRUE(data.alive());
    EXPECT_EQ(game_data::Instance().level_no, 5);
}

TEST_F(SavedProgressTest, OneRecordInTheSceneIsAdoptedAndSeveralAreReplaced) {
    qv::GameObject* placed = rt.createObject("placed");
    auto* one = placed->addComponent<game_data>();
    EXPECT_EQ(&game_data::Instance(), one);
    EXPECT_EQ(placed->name, "game_data");
    EXPECT_FALSE(placed->keepAcrossLoads) << "an adopted record stays with its scene";

    // A new Runtime becomes the current one, and Instance() searches there, so the record adopted
    // above is out of its sight. The makeCurrent call at the end gives the fixture its own runtime
    // back.
    qv::Runtime other;
    auto* a = other.createObject("a")->addComponent<game_data>();
    auto* b = other.createObject("b")->addComponent<game_data>();
    qv::Ref<game_data> ra(a), rb(b);
    game_data& fresh = game_data::Instance();
    EXPECT_NE(&fresh, a);
    EXPECT_NE(&fresh, b);
    EXPECT_TRUE(fresh.gameObject()->keepAcrossLoads);
    // The duplicates are checked after a frame, and the replacement must still be the instance
    // then.
    other.tick();
    EXPECT_FALSE(ra) << "every duplicate is destroyed";
    EXPECT_FALSE(rb);
    EXPECT_EQ(&game_data::Instance(), &fresh);
    rt.makeCurrent();
}

TEST_F(SavedProgressTest, TheFirstSeedOfAKeyStays) {
    // The main menu's seed of the medic kits (0) comes before the level's item controller (2).
    prefs().setInt("Player_Medic", 0);
    prefs().setInt("Intant_Power_Kill", 0);
    // The seeds are written while the component is being added, so no frame is needed before the
    // checks.
    rt.createObject("items")->addComponent<store_item_controller>();
    EXPECT_EQ(prefs().getInt("Player_Medic", -1), 0);
    EXPECT_EQ(prefs().getInt("Intant_Power_Kill", -1), 0);
    EXPECT_EQ(prefs().getInt("Butt_Kicks", -1), 2) << "only the absent key is seeded";

    // The boot scene's volume seed comes before GameManager1's.
    EXPECT_TRUE(prefs().seedFloat("music_value", 0.5f));
    // The value differs from the seed of 0.5, so an overwrite would show. The sound volume has no
    // stored value and does take the seed.
    prefs().setFloat("music_value", 0.8f);
    EXPECT_FALSE(prefs().seedFloat("music_value", 0.5f));
    rt.createObject("volumes")->addComponent<GameManager1>();
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.8f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat("sound_value"), 0.5f);

    EXPECT_TRUE(prefs().seedString("Music", "no"));
    EXPECT_FALSE(prefs().seedString("Music", "yes"));
    EXPECT_EQ(prefs().getString("Music"), "no");
    EXPECT_FALSE(prefs().seedInt("Player_Medic", 2));
}

TEST_F(SavedProgressTest, TheTutorialRunsOnceAndRecordsItsSteps) {
    // The object is created dormant so that both panels are assigned before the tutorial's
    // start-up code runs.
    qv::GameObject* go = rt.createDormant("tutorial");
    auto* tut = go->addComponent<tutorial>();
    qv::GameObject* move = rt.createObject("move_panel", go->transform());
    move->setActive(false);
    qv::GameObject* shoot = rt.createObject("shoot_panel", go->transform());
    tut->move_tut_panel = qv::Ref<qv::GameObject>(move);
    tut->shoot_tut_panel = qv::Ref<qv::GameObject>(shoot);
    rt.wake(*go);
    rt.tick();
    EXPECT_TRUE(move->activeSelf());
    EXPECT_EQ(prefs().getInt("tut"), 1);
    EXPECT_TRUE(tutorial::is_tut_running);
    tut->shoot_tut();
    EXPECT_EQ(prefs().getInt("tut"), 4);
    tut->complete_tut();
    EXPECT_EQ(prefs().getInt("tut"), 5);
    EXPECT_FALSE(shoot->activeSelf());

    tutorial::is_tut_running = false;
    move->setActive(false);
    // The stored step is 5 by now, so a second tutorial must neither show its panel, nor set the
    // flag, nor move the step back.
    rt.createObject("again")->addComponent<tutorial>()->move_tut_panel =
        qv::Ref<qv::GameObject>(move);
    rt.tick();
    EXPECT_FALSE(move->activeSelf()) << "a started tutorial does not show again";
    EXPECT_FALSE(tutorial::is_tut_running);
    EXPECT_EQ(prefs().getInt("tut"), 5);
}

/*
 * Drives the enemy wave system through whole levels and checks spawning, barriers, the progress
 * bar and the win. A test describes a level by its wave sizes and its opening batch, switches the
 * system on, and then reports enemy deaths through the same event the game uses. The system
 * answers a death by spawning a replacement, moving to the next wave or marking the waves as
 * completed, after which the manager waits, fades the screen and tells the HUD. The runtime is
 * stepped by hand, so delays are measured in steps, and the manager's counters and flags are
 * static, so exact totals rely on a fresh start for each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "engine/core/register.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/EnemyWave_System.h"
#include "game/level/Fade_Manager_F.h"
#include "game/model/game_data.h"
#include "game/units/EnemyActions.h"
#include "game/units/HealthSystem.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

namespace {

// Describes a level by its wave sizes and by the number of enemies a wave opens with. Templates
// and barriers stay unset here: startWaves adds the barriers, and a wave without templates draws
// from the system's own list. For example, level({4, 3}, 2) means seven enemies, two of them
// present at the start.
Waves_Info level(std::vector<int> waves, int attackers) {
    Waves_Info info;
    info.NumOf_MaxAttackers = attackers;
    for (int n : waves) {
        EnemyWave w;
        w.NumOfEnemies_In_Wave = n;
        info.Waves.push_back(w);
    }
    return info;
}

}  // namespace

class WavesTest : public LevelTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use rt and manager.
        LevelTest::SetUp();
        buildHud();
        qv::GameObject* fadeObject = rt.createObject("Fade");
        fade = fadeObject->addComponent<Fade_Manager_F>();
        fade->fadeImage = qv::Ref<qv::Image>(fadeObject->addComponent<qv::Image>());
        fade->fadeImage->setEnabled(false);
        manager->fade_image = qv::Ref<Fade_Manager_F>(fade);
        rt.tick();
    }

    // The wave system, switched on as the level start does. Each level index gets `info`
    // unless a table is given.
    EnemyWave_System* startWaves(int storedLevel, const Waves_Info& info,
                                 std::vector<Waves_Info> table = {}) {
        game_data::Instance().level_no = storedLevel;
        // The object stays dormant and inactive until its fields are filled, because enabling the
        // component reads LEVELS and spawns the opening batch straight away.
        qv::GameObject* go = rt.createDormant("Waves");
        go->tag = "wavesystem";
        go->setActive(false);
        auto* ws = go->addComponent<EnemyWave_System>();
        for (int i = 0; i < 2; ++i) {
            qv::GameObject* point = rt.createObject("point " + std::to_string(i));
            point->transform()->setPosition({static_cast<float>(i) * 4, 0, 0});
            ws->Enemy_Spawn_Points.emplace_back(point);
        }
        ws->Enemy_Prefabs.push_back(qv::TemplateRef{"Grunt"});
        // Thirteen copies give valid indices 0 to 12, so a stored level up to 12 finds `info`
        // under its own number. A given table replaces `info` altogether.
        ws->LEVELS = table.empty() ? std::vector<Waves_Info>(13, info) : table;
        for (auto& l : ws->LEVELS)
            for (auto& w : l.Waves) {
                // A separate barrier for each wave of each level lets barrierOpen tell which one
                // was opened; the copied levels would otherwise share whatever `info` held.
                w.AreaCollider = qv::Ref<qv::BoxCollider>(
                    rt.createObject("barrier")->addComponent<qv::BoxCollider>());
            }
        ws->ingameguiScript = qv::Ref<IngameGui>(hud);
        qv::GameObject* bar = rt.createObject("bar");
        // Points at the bar of the latest system, so a second call in one test leaves the earlier
        // bar unobserved.
        progress = bar->addComponent<qv::Image>();
        ws->Level_Complete_Bar = qv::Ref<qv::GameObject>(bar);
        rt.wake(*go);
        // Waking alone leaves the object inactive; this call enables the system. Tests count the
        // opening batch right after it, without a tick.
        go->setActive(true);
        return ws;
    }

    std::vector<qv::GameObject*> enemies() const { return rt.findGameObjectsWithTag("Enemy"); }

    // An enemy dies as the enemy code has it: re-tagged, reported, removed.
    void kill() {
        // Needs at least one living enemy, since front() on an empty list is undefined.
        qv::GameObject* enemy = enemies().front();
        // enemies() searches by tag, so re-tagging first keeps the dying unit out of any count
        // made while the event is handled.
        enemy->tag = "dead";
        EnemyActions::OnUnitDestroy.invoke(enemy);
        rt.destroy(enemy);
        rt.tick();
    }

    // A barrier counts as open once its collider is a trigger, which no longer blocks movement.
    // The level is taken from the system, not from the stored number, because the two differ when
    // a random level is played.
    bool barrierOpen(EnemyWave_System* ws, size_t wave) {
        return ws->LEVELS[static_cast<size_t>(ws->current_LevelNumber)]
            .Waves[wave]
            .AreaCollider->isTrigger;
    }

    Fade_Manager_F* fade = nullptr;
    qv::Image* progress = nullptr;
};

TEST_F(WavesTest, WavesOfFourAndThreeWithTwoAttackers) {
    EnemyWave_System* ws = startWaves(5, level({4, 3}, 2));
    EXPECT_EQ(enemies().size(), 2u) << "the opening batch";
    EXPECT_EQ(ws->totalEnemies_This_Level, 7);

    // Living enemies after each kill. Kills 1 and 2 bring in the third and fourth enemy, so two
    // stay alive; kill 3 finds the wave's quota of four used up and leaves one. Kill 4 ends the
    // wave, opens its barrier and brings the next two. Kill 5 brings the seventh and last enemy,
    // and then the count runs down to zero.
    const size_t aliveAfter[] = {2, 2, 1, 2, 2, 1, 0};
    for (int k = 0; k < 7; ++k) {
        kill();
        EXPECT_EQ(enemies().size(), aliveAfter[k]) << "after kill " << k + 1;
        EXPECT_EQ(barrierOpen(ws, 0), k >= 3) << "after kill " << k + 1;
        EXPECT_FLOAT_EQ(progress->fillAmount(), (k + 1) / 7.0f);
    }
    EXPECT_EQ(ws->currentWave, 1);
    EXPECT_FALSE(barrierOpen(ws, 1)) << "the last wave's barrier stays";
    EXPECT_EQ(GameManager::total_enemies_killed, 7);

    // These step counts bracket the 3 s wait: 170 steps fall short of it and 185 pass it, so one
    // step is close to 1/60 s. Another 65 steps carry the fade to its end.
    rt.run(170);
    EXPECT_FALSE(fade->is_in_Transition) << "the win comes 3 s after the last kill";
    rt.run(15);
    EXPECT_TRUE(fade->is_in_Transition);
    EXPECT_FALSE(hud->controls->activeSelf()) << "controls hide as the fade starts";
    EXPECT_FALSE(won());
    rt.run(65);
    EXPECT_TRUE(won()) << "the fade to black ends in the win";
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    // The overlay's object is switched off at the end while its colour stays fully opaque.
    EXPECT_FLOAT_EQ(fade->fadeImage->color.a, 1);
}

TEST_F(WavesTest, OneAttackerFeedsEachWaveOneAtATime) {
    // With one attacker, kill 1 brings the second enemy of wave 0, kill 2 opens wave 1 with one
    // enemy, kill 3 brings its second, and kill 4 leaves nobody.
    EnemyWave_System* ws = startWaves(5, level({2, 2}, 1));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(enemies().size(), 1u) << "before kill " << k + 1;
        kill();
    }
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(ws->totalEnemies_Left_InLevel, 0);
    ws->gameObject()->setActive(false);
    EnemyActions::OnUnitDestroy.invoke(nullptr);
    EXPECT_EQ(GameManager::total_enemies_killed, 4) << "a switched-off wave system hears no deaths";
}

// An opening batch as large as each wave spawns the whole wave at once and nothing more;
// the last kill of the last wave still wins.
TEST_F(WavesTest, AnOpeningBatchAsLargeAsEveryWaveSpawnsEachWaveWholeAndEnds) {
    EnemyWave_System* ws = startWaves(11, level({6, 6, 6}, 6));
    for (int wave = 0; wave < 3; ++wave) {
        EXPECT_EQ(enemies().size(), 6u) << "wave " << wave;
        for (int k = 0; k < 6; ++k) {
            // enemies_Spawned counts within the current wave: it is 6 in all three waves, not 12
            // or 18 later on. It is read before the kill because the sixth kill already starts the
            // next wave.
            EXPECT_EQ(ws->enemies_Spawned, 6) << "wave " << wave << " kill " << k;
            kill();
        }
    }
    EXPECT_TRUE(enemies().empty());
    EXPECT_EQ(ws->totalEnemies_Left_InLevel, 0);
    rt.run(250);
    EXPECT_TRUE(won());
}

TEST_F(WavesTest, TheFirstThreeLevelsSpawnEightHitPointEnemies) {
    struct Case {
        int level;
        int hp;
    };
    // Levels 3 and 4 sit on either side of the change from 8 to 20 hit points, and 12 is the last
    // index in the table.
    for (const Case c : {Case{1, 8}, Case{2, 8}, Case{3, 8}, Case{4, 20}, Case{12, 20}}) {
        // Clears the units of the previous case, so that the checks below see the new level's
        // enemies alone. enemies() returns its own list, which makes destroying units inside the
        // loop harmless to the iteration.
        for (auto* e : enemies())
            rt.destroyImmediate(e);
        startWaves(c.level, level({2}, 2));
        for (auto* e : enemies()) {
            EXPECT_EQ(e->getComponent<HealthSystem>()->MaxHp, c.hp) << "level " << c.level;
            EXPECT_EQ(e->getComponent<HealthSystem>()->CurrentHp, c.hp) << "level " << c.level;
        }
    }
}

TEST_F(WavesTest, AStoredLevelOfThirteenOrMorePlaysARandomLevelFromFiveToEleven) {
    std::vector<Waves_Info> table;
    for (int i = 0; i < 13; ++i)
        table.push_back(level({2, i + 2}, 2));  // each level's quota tells it apart
    std::set<int> played;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        rt.random().setSeed(seed);
        // Stored numbers run from 13 to 32 here. The empty info is ignored because a table is
        // passed.
        EnemyWave_System* ws = startWaves(13 + static_cast<int>(seed % 20), {}, table);
        const int n = ws->current_LevelNumber;
        EXPECT_GE(n, 5);
        EXPECT_LE(n, 11);
        // Level n holds waves of 2 and n + 2. For n = 7 that is 2 + 9 = 11 enemies, a total no
        // other level has, so a match proves the counts came from the chosen entry.
        EXPECT_EQ(ws->totalEnemies_This_Level, 2 + n + 2) << "the counts are that level's";
        played.insert(n);
        rt.destroyImmediate(ws->gameObject());
    }
    // Seven different values within 5 to 11 mean that both ends of the range and everything
    // between them came up.
    EXPECT_EQ(played.size(), 7u);
    EXPECT_EQ(startWaves(12, {}, table)->current_LevelNumber, 12);
}

TEST_F(WavesTest, LevelDataThatCannotBeFinishedIsReported) {
    EnemyWave_System* ws = startWaves(5, level({1, 3}, 2));
    EXPECT_TRUE(enemies().empty());
    EXPECT_TRUE(
        logged("EnemyWave_System on 'Waves': LEVELS[5] wave 0 counts 1 enemies, fewer "
               "than its opening batch of 2"));
    EXPECT_FALSE(logged("LEVELS has no entry"));
    // Leaves indices 0 to 2, so running onEnable again with stored level 5 finds no entry.
    ws->LEVELS.resize(3);
    ws->onEnable();
    EXPECT_TRUE(logged("EnemyWave_System on 'Waves': LEVELS has no entry 5"));
}

TEST_F(WavesTest, TheWinWaitsWhileAnyEnemyRemains) {
    startWaves(5, level({2}, 2));
    // This enemy was not spawned by the system and is missing from its quota. The waves can
    // therefore be completed while a living unit still carries the tag.
    qv::GameObject* straggler = rt.createObject("straggler");
    straggler->tag = "Enemy";
    kill();
    kill();
    rt.run(300);
    // The flag stays set as long as the win is held back, and is cleared once the win starts.
    EXPECT_TRUE(GameManager::waves_completed);
    EXPECT_FALSE(fade->is_in_Transition);
    EXPECT_TRUE(hud->controls->activeSelf());
    rt.destroy(straggler);
    rt.tick();
    rt.tick();
    EXPECT_TRUE(fade->is_in_Transition) << "the win starts once the last enemy is gone";
    EXPECT_FALSE(GameManager::waves_completed);
}

TEST_F(WavesTest, OnlyOneOutcomeReachesTheHudWhenDeathAndTheLastKillRace) {
    startWaves(5, level({1}, 1));
    kill();
    // 190 steps pass the 3 s wait but end inside the fade, so the loss below arrives before the
    // fade can report its win.
    rt.run(190);
    ASSERT_TRUE(fade->is_in_Transition) << "the win's fade is running";
    manager->game_lost_called();  // the loss wait of a death just before ends now
    EXPECT_TRUE(lost());
    rt.run(90);
    EXPECT_FALSE(fade->is_in_Transition);
    EXPECT_TRUE(lost());
    EXPECT_FALSE(won()) << "the fade's win comes second and is ignored";
    // The unlocked level still reads 1, so the ignored win has not unlocked anything either.
    EXPECT_EQ(prefs().getInt("levels_unlocked", 1), 1);
    EXPECT_FALSE(manager->is_game_status);
}

TEST_F(WavesTest, AWinFirstIgnoresALaterLoss) {
    startWaves(1, level({1}, 1));
    kill();
    rt.run(300);
    ASSERT_TRUE(won());
    manager->game_lost_called();
    EXPECT_FALSE(lost());
    // Winning stored level 1 unlocks level 2, and the late loss does not take that back.
    EXPECT_EQ(prefs().getInt("levels_unlocked"), 2);
}

TEST_F(WavesTest, ThePlayerWalkingIntoAnAreaBringsItsOpeningBatch) {
    EnemyWave_System* ws = startWaves(5, level({6}, 2));
    qv::GameObject* area = rt.createDormant("area");
    area->transform()->setPosition({10, 0, 0});
    area->addComponent<qv::BoxCollider>()->isTrigger = true;
    auto* show = area->addComponent<qv::Animator>();
    // Disabled before the area wakes, so that finding it enabled later shows the trigger did it.
    show->setEnabled(false);
    area->addComponent<AreaColliderTrigger>();
    rt.wake(*area);

    auto walker = [&](const char* tag) {
        qv::GameObject* go = rt.createObject(tag);
        go->tag = tag;
        // Kinematic bodies are not pushed by forces, so the walkers stay where the test puts them.
        // The few steps run after each move let the physics notice the overlap.
        go->addComponent<qv::Rigidbody>()->isKinematic = true;
        go->addComponent<qv::CapsuleCollider>();
        return go;
    };
    qv::GameObject* stranger = walker("Untagged");
    qv::GameObject* player = walker("Player");
    rt.run(3);
    ASSERT_EQ(enemies().size(), 2u);

    stranger->transform()->setPosition({10, 0, 0});
    rt.run(3);
    EXPECT_EQ(enemies().size(), 2u) << "only the player brings enemies";
    EXPECT_FALSE(show->enabled());

    player->transform()->setPosition({10, 0, 0});
    rt.run(3);
    // The area adds another opening batch of two to the two already alive, which makes four of the
    // wave's six.
    EXPECT_EQ(enemies().size(), 4u);
    EXPECT_EQ(ws->enemies_Spawned, 4);
    EXPECT_TRUE(show->enabled()) << "the area's entry animation starts";
}

TEST_F(WavesTest, WithoutAFadeOverlayTheWinComesAtOnce) {
    manager->fade_image.reset();
    // Set by hand, so no wave system is needed; with no enemies and no overlay, one tick is enough
    // for the win.
    GameManager::waves_completed = true;
    rt.tick();
    EXPECT_TRUE(won());
    EXPECT_FALSE(GameManager::waves_completed);
}

TEST_F(WavesTest, AWaveDrawsFromItsOwnTemplatesOrElseTheSystems) {
    Waves_Info info = level({2, 2}, 2);
    info.Waves[1].Enemy_Prefabs = {qv::TemplateRef{"Brute"}};
    EnemyWave_System* ws = startWaves(5, info);
    for (qv::GameObject* enemy : enemies())
        EXPECT_EQ(enemy->name, "Grunt") << "the first wave lists none: the system's";
    // Both enemies of the first wave came with the opening batch, so two kills finish it and bring
    // the second wave.
    kill();
    kill();
    ASSERT_EQ(ws->currentWave, 1);
    ASSERT_EQ(enemies().size(), 2u);
    for (qv::GameObject* enemy : enemies())
        EXPECT_EQ(enemy->name, "Brute") << "the second wave's own";
}

/*
 * Follows a level with two waves of enemies placed by hand, from start to win. The fixture
 * supplies the HUD and a player with one enemy point; placed and wave build the enemies and their
 * barriers, and kill plays out a death. The wave system is created dormant, filled in and then
 * woken, since waking is when it hides the listed enemies and adds up the totals. After that,
 * deaths and ticks alternate, because the system acts on a death in the following frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/model/UnitState.h"
#include "game/units/EnemyActions.h"
#include "game/units/EnemyManager.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

class HandPlacedWavesTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        buildHud();
        qv::GameObject* player = rt.createObject("Player");
        player->tag = "Player";
        auto* state = player->addComponent<UnitState>();
        state->points_For_enemy.emplace_back(child(player, "point"));
        rt.tick();
    }
    qv::GameObject* placed(const char* name) {
        qv::GameObject* go = rt.createObject(name);
        go->tag = "Enemy";
        return go;
    }
    // The count is passed apart from the list, because it is the count that goes into the level's
    // total.
    EnemyWave wave(std::vector<qv::GameObject*> listed, int count) {
        EnemyWave w;
        for (auto* e : listed)
            w.EnemyList.emplace_back(e);
        w.NumOfEnemies_In_Wave = count;
        w.AreaCollider =
            qv::Ref<qv::BoxCollider>(rt.createObject("barrier")->addComponent<qv::BoxCollider>());
        return w;
    }
    // The tag changes first, so listeners that look for living enemies no longer find this one,
    // and the object is destroyed last, so they still receive a valid pointer.
    void kill(qv::GameObject* enemy) {
        enemy->tag = "dead";
        EnemyActions::OnUnitDestroy.invoke(enemy);
        rt.destroy(enemy);
    }
};

TEST_F(HandPlacedWavesTest, ListedEnemiesWakeWithTheirWaveAndTheLastCountedDeathWins) {
    qv::GameObject* a = placed("a");
    qv::GameObject* b = placed("b");
    qv::GameObject* c = placed("c");
    qv::GameObject* go = rt.createDormant("Waves");
    auto* waves = go->addComponent<EnemyWaveSystem>();
    waves->MaxAttackers = 5;
    waves->Enemy_Prefabs.push_back(qv::TemplateRef{"Grunt"});
    // The counts 2 and 1 give the total of 3 expected below.
    waves->EnemyWaves = {wave({a, b}, 2), wave({c}, 1)};
    rt.wake(*go);
    EXPECT_FALSE(a->activeSelf()) << "hand-placed enemies wait for their wave";
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(waves->total_Enemies_in_this_level, 3);
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 5);

    rt.tick();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // Enemies a and b plus one Grunt from the template list; c is still inactive and not among
    // them.
    EXPECT_EQ(rt.findGameObjectsWithTag("Enemy").size(), 3u) << "one extra from the templates";
    EXPECT_TRUE(rt.find("Grunt")->transform()->parent() == nullptr) << "detached from its point";

    kill(a);
    rt.tick();
    EXPECT_EQ(rt.findGameObjectsWithTag("Enemy").size(), 2u)
        << "a wave of one left brings no extra";
    kill(b);
    rt.tick();
    // The second wave begins although the Grunt is still alive: two deaths are enough for a wave
    // of two.
    EXPECT_EQ(waves->currentWave, 1);
    EXPECT_TRUE(waves->EnemyWaves[0].AreaCollider->isTrigger) << "the cleared barrier opens";
    EXPECT_NE(waves->EnemyWaves[0].AreaCollider->getComponent<AreaColliderTrigger>(), nullptr);
    EXPECT_FALSE(GameManager::waves_completed);

    // The third counted death. Enemy c is never killed, so the win depends on the number of deaths
    // and not on which enemies died.
    kill(rt.find("Grunt"));
    EXPECT_EQ(waves->total_Enemies_To_Be_Spawned_In_This_Level, 0);
    EXPECT_FALSE(GameManager::waves_completed) << "the win comes on the next frame";
    rt.tick();
    EXPECT_TRUE(GameManager::waves_completed);
    EXPECT_EQ(GameManager::total_enemies_killed, 3);
}

// Over the real level scene and stages: every stage states where units can stand, every spawn
// point the waves can use lands there inside its wave's area wherever the player is, and
// whatever drops off a stage is removed (an enemy counted as killed).
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "engine/content/scene_manager.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/level/Allow_Power_Punch.h"
#include "game/level/EnemyWave_System.h"
#include "game/level/StageBounds.h"
#include "game/level/game_starter.h"
#include "game/model/game_data.h"
#include "game/player/UIButton.h"
#include "game/units/HealthSystem.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

namespace {

// A body's half width (the widest capsule) and height, for the clearance checks.
constexpr float kBodyRadius = 0.35f;
constexpr float kBodyHeight = 1.8f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

}  // namespace

class SpawnBoundsTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        qv::Assets::of(rt).setContentDir(qvtest::sourcePath("content"));
        game_data::Instance().level_no = 2;
        ASSERT_TRUE(qv::SceneManager::of(rt).load("1"));
        rt.tick();
        starter = rt.findObjectOfType<game_starter>();
        waves = rt.findObjectOfType<EnemyWave_System>();
        rig = rt.findWithTag("MC_gb");
        player = rt.findWithTag("Player");
        ASSERT_TRUE(starter && waves && rig && player);
    }

    // Replaces the level's stage by the named template, at the origin as the level start
    // places it.
    StageBounds* useStage(const std::string& name) {
        if (auto* current = rt.findObjectOfType<StageBounds>())
            rt.destroyImmediate(current->gameObject());
        qv::GameObject* original = qv::Assets::of(rt).getTemplate(name);
        if (!original) return nullptr;
        return rt.instantiate(*original)->getComponent<StageBounds>();
    }

    // The player and the camera rig at x, as the camera follows the player.
    void placePlayer(float x, float z) {
        player->transform()->setPosition({x, 0, z});
        const qv::Vec3 at = rig->transform()->position();
        rig->transform()->setPosition({x, at.y, at.z});
    }

    bool hudLost() const {
        const qv::GameObject* hudObject = rt.findWithTag("ingamegui");
        const auto* gui = hudObject ? hudObject->getComponent<IngameGui>() : nullptr;
        return gui && gui->level_fail_panel && gui->level_fail_panel->activeSelf();
    }

    float barrierX(size_t level, size_t wave) const {
        return waves->LEVELS[level].Waves[wave].AreaCollider->bounds().center.x;
    }

    game_starter* starter = nullptr;
    EnemyWave_System* waves = nullptr;
    qv::GameObject* rig = nullptr;
    qv::GameObject* player = nullptr;
};

TEST_F(SpawnBoundsTest, EveryStageStatesFloorThatUnitsCanStandOn) {
    std::set<std::string> names;
    for (const qv::TemplateRef& stage : starter->levels)
        names.insert(stage.name);
    ASSERT_FALSE(names.empty());
    qv::PhysicsWorld& physics = qv::PhysicsWorld::of(rt);
    const uint32_t environment = 1u << qv::LayerTable::nameToLayer("Environment");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        StageBounds* stage = useStage(name);
        ASSERT_NE(stage, nullptr) << "the stage states no StageBounds";
        const qv::Bounds floor = stage->walkable();
        ASSERT_LT(floor.min().x, floor.max().x);
        ASSERT_LT(floor.min().z, floor.max().z);
        // Solid floor at the stated height under every corner and the middle.
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fz : {0.0f, 1.0f}) {
                const qv::Vec3 at{floor.min().x + fx * floor.size().x, floor.center.y + 1,
                                  floor.min().z + fz * floor.size().z};
                const auto hit = physics.raycast(at, {0, -1, 0}, 3, environment,
                                                 qv::QueryTriggerInteraction::Ignore);
                ASSERT_TRUE(hit) << "no floor under " << at.x << ", " << at.z;
                EXPECT_NEAR(hit->point.y, floor.center.y, 1e-3f);
            }
        // No wall inside it: a body anywhere in it stands clear of the stage's walls.
        const qv::Vec3 half{floor.extents.x + kBodyRadius, kBodyHeight / 2 - 0.05f,
                            floor.extents.z + kBodyRadius};
        const auto walls = physics.overlapBox(floor.center + qv::Vec3{0, kBodyHeight / 2, 0}, half,
                                              environment, qv::QueryTriggerInteraction::Ignore);
        for (qv::Collider* wall : walls)
            ADD_FAILURE() << "\"" << wall->gameObject()->name << "\" stands inside the bounds";
    }
}

TEST_F(SpawnBoundsTest, EverySpawnPointLandsInsideItsWavesAreaWhereverThePlayerIs) {
    ASSERT_FALSE(waves->Enemy_Spawn_Points.empty());
    const float startX = starter->transform()->position().x;
    std::set<std::string> names;
    for (const qv::TemplateRef& stage : starter->levels)
        names.insert(stage.name);
    int checked = 0;
    for (const std::string& name : names) {
        StageBounds* stage = useStage(name);
        ASSERT_NE(stage, nullptr) << name;
        const qv::Bounds floor = stage->walkable();
        for (size_t level = 0; level < waves->LEVELS.size(); ++level) {
            waves->current_LevelNumber = static_cast<int>(level);
            const auto& list = waves->LEVELS[level].Waves;
            for (size_t wave = 0; wave < list.size(); ++wave) {
                waves->currentWave = static_cast<int>(wave);
                // The area: in front of the wave's barrier, on the level's start side, and
                // past the barrier before it.
                const float ahead = barrierX(level, wave);
                const bool startAbove = startX > ahead;
                // (The first wave's far side is the floor's end, checked on its own.)
                const float open = startAbove ? kUnbounded : -kUnbounded;
                const float behind = wave > 0 ? barrierX(level, wave - 1) : open;
                const float lo = startAbove ? ahead : behind;
                const float hi = startAbove ? behind : ahead;
                for (float x = floor.min().x - 8; x <= floor.max().x + 8; x += 1.5f)
                    for (float z : {-3.0f, 3.0f}) {
                        placePlayer(x, z);
                        for (const auto& point : waves->Enemy_Spawn_Points) {
                            const qv::Vec3 at =
                                waves->spawnPosition(point->transform()->position());
                            SCOPED_TRACE(name + ", LEVELS[" + std::to_string(level) + "], wave " +
                                         std::to_string(wave) + ", player at " + std::to_string(x) +
                                         ", " + std::to_string(z));
                            ASSERT_TRUE(floor.contains(at))
                                << "off the floor at " << at.x << ", " << at.y << ", " << at.z;
                            ASSERT_GT(at.x, lo + kBodyRadius);
                            ASSERT_LT(at.x, hi - kBodyRadius);
                            ++checked;
                        }
                    }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(SpawnBoundsTest, AnEnemySpawnedWithThePlayerAtTheStartWallStandsOnTheFloor) {
    starter->start_the_game();
    const qv::Bounds floor = rt.findObjectOfType<StageBounds>()->walkable();
    placePlayer(floor.max().x, 0);
    const size_t before = rt.findGameObjectsWithTag("Enemy").size();
    waves->SPAWN_ENEMY();
    const auto enemies = rt.findGameObjectsWithTag("Enemy");
    ASSERT_EQ(enemies.size(), before + 1);
    const qv::Ref<qv::GameObject> spawned(enemies.back());
    for (int i = 0; i < 120; ++i)
        rt.tick();
    ASSERT_TRUE(spawned);
    const qv::Vec3 at = spawned->transform()->position();
    EXPECT_NEAR(at.y, floor.center.y, 0.05f);
    EXPECT_LT(at.x, floor.max().x + kBodyRadius);
    EXPECT_GT(at.x, barrierX(static_cast<size_t>(waves->current_LevelNumber), 0));
}

// The fighter starts far enough from the start barrier and the first area's barrier that the
// big punch is offered at once on every stage; next to the start barrier it is withheld.
TEST_F(SpawnBoundsTest, OnEveryStageTheBigPunchIsOfferedWhereTheFighterStarts) {
    starter->start_the_game();
    auto* gate = rt.findObjectOfType<Allow_Power_Punch>();
    ASSERT_NE(gate, nullptr);
    const auto* button = gate->getComponent<UIButton>();
    ASSERT_NE(button, nullptr);
    const float startX = starter->transform()->position().x;
    std::set<std::string> names;
    for (const qv::TemplateRef& stage : starter->levels)
        names.insert(stage.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_NE(useStage(name), nullptr);
        placePlayer(startX, 0);
        rt.tick();
        rt.tick();
        EXPECT_TRUE(button->enabled()) << "withheld where the fighter starts";
        const qv::GameObject* wall = rt.find(std::string(name) + "/" + gate->kStartBarrier);
        ASSERT_NE(wall, nullptr);
        placePlayer(wall->transform()->position().x - 3, 0);
        rt.tick();
        EXPECT_FALSE(button->enabled()) << "offered beside the start barrier";
    }
}

TEST_F(SpawnBoundsTest, WhatDropsOffTheStageIsRemovedAndAnEnemyCountsAsKilled) {
    starter->start_the_game();
    const auto enemies = rt.findGameObjectsWithTag("Enemy");
    ASSERT_FALSE(enemies.empty());
    const qv::Ref<qv::GameObject> faller(enemies.front());
    const int left = waves->totalEnemies_Left_InLevel;
    const int kills = GameManager::total_enemies_killed;
    // Past the floor's end: nothing below but the fall-out volume.
    faller->transform()->setPosition({200, 1, 0});
    for (int i = 0; i < 5 * 60 && faller; ++i)
        rt.tick();
    EXPECT_FALSE(faller) << "the fallen enemy is removed";
    EXPECT_EQ(waves->totalEnemies_Left_InLevel, left - 1) << "its wave counts it";
    EXPECT_EQ(GameManager::total_enemies_killed, kills + 1);

    // The player that drops off loses the level instead of falling for ever.
    player->transform()->setPosition({200, 1, 0});
    for (int i = 0; i < 10 * 60 && !hudLost(); ++i)
        rt.tick();
    EXPECT_TRUE(player->getComponent<HealthSystem>()->isDead());
    EXPECT_TRUE(hudLost()) << "the level ends as a loss";
    EXPECT_GT(player->transform()->position().y, -100) << "held below the stage, not falling";
}

/*
 * Feeds enemies into a level a few at a time, from the wave data of one LEVELS entry. awake picks
 * the level and spawns the opening batch, onEnable sets the death counters and subscribes, and
 * onUnitDestroy then brings a replacement, the next wave or the win. enemies_Spawned counts the
 * spawn calls of the current wave, while totalEnemiesLeft_IN_Wave counts the deaths it still
 * needs, so the two move separately. The data is reached through levelInfo, and each caller that
 * gets null returns or falls back without touching the waves.
 */
#include "game/level/EnemyWave_System.h"

#include <algorithm>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/field_rules.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/StageBounds.h"
#include "game/level/game_starter.h"
#include "game/level/scene_switches.h"
#include "game/level/spawn_placement.h"
#include "game/level/wave_bookkeeping.h"
#include "game/model/described_lookup.h"
#include "game/model/game_data.h"
#include "game/units/EnemyActions.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"

namespace game {

namespace {

// Spawned enemies on the first levels are weaker than their templates.
constexpr int kLastEasyLevel = 3;
constexpr int kEasyHitPoints = 8;

// A level whose data the wave system refuses would play with no enemy and never end: the
// content check reports it.
std::string playableLevels(const std::vector<Waves_Info>& levels) {
    if (levels.empty()) return "must not be empty";
    // The search ends at the first faulty entry and names only its first problem, so a bad
    // LEVELS[2] reads "entry 2" followed by that problem.
    for (size_t i = 0; i < levels.size(); ++i)
        if (const std::vector<std::string> problems = levels[i].problems(); !problems.empty())
            return "entry " + std::to_string(i) + " " + problems.front();
    return {};
}

}  // namespace

// A stored 12 is played as it is; a stored 13 draws from 5 to 11, as range leaves out its upper
// bound.
int EnemyWave_System::playedLevel(int storedLevel, qv::Random& random) {
    return storedLevel < kFirstUnstoredLevel ? storedLevel : random.range(5, 12);
}

void EnemyWave_System::awake() {
    enemies_Spawned = 0;
    hideHandPointer(runtime());
    // The camera's points replace the scene's list only when there are some, so a rig without
    // points does not empty it.
    if (_Camera)
        if (auto* follow = _Camera->getComponent<CameraFollow>())
            if (!follow->Position_For_Enemy.empty())
                Enemy_Spawn_Points = follow->Position_For_Enemy;
    // The level is settled before the opening batch, so that batch and the counts that
    // follow come from the same level's data.
    current_LevelNumber = playedLevel(game_data::Instance().level_no, runtime().random());
    // The batch needs only enemies_Spawned, currentWave and the level data; the death counters are
    // set in onEnable.
    Check_For_EnemySpawn(true);
    invoke("SetEnemyTactics", 0.1f);
}

void EnemyWave_System::onEnable() {
    deaths_ =
        EnemyActions::OnUnitDestroy.subscribe([this](qv::GameObject* g) { onUnitDestroy(g); });
    currentWave = 0;
    const Waves_Info* info = levelInfo();
    if (!info) return;
    // front() needs a level with at least one wave; levelInfo passes on only entries whose
    // problems() list is empty.
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave = info->Waves.front().NumOfEnemies_In_Wave;
    for (const EnemyWave& wave : info->Waves)
        totalEnemies_This_Level += wave.NumOfEnemies_In_Wave;
    // Both totals start equal and only this one falls with each death, which gives
    // showLevelProgress its two numbers.
    totalEnemies_Left_InLevel = totalEnemies_This_Level;
    // The rig may still be switched off as play starts: it is reached through its handle.
    showAreaToCamera(_Camera.get(), info->Waves.front());
}

void EnemyWave_System::onDisable() {
    // The handler captures this, so it must not stay subscribed once the component is switched
    // off.
    EnemyActions::OnUnitDestroy.unsubscribe(deaths_);
    deaths_ = 0;
}

// The entry is checked again on each call, so bad data is logged each time. The pointer leads into
// LEVELS and holds only while that vector is not resized.
const Waves_Info* EnemyWave_System::levelInfo() {
    if (current_LevelNumber < 0 || current_LevelNumber >= static_cast<int>(LEVELS.size())) {
        qv::log::error("EnemyWave_System on '" + gameObject()->name + "': LEVELS has no entry " +
                       std::to_string(current_LevelNumber));
        return nullptr;
    }
    const Waves_Info& info = LEVELS[static_cast<size_t>(current_LevelNumber)];
    const std::vector<std::string> problems = info.problems();
    for (const std::string& p : problems)
        qv::log::error("EnemyWave_System on '" + gameObject()->name + "': LEVELS[" +
                       std::to_string(current_LevelNumber) + "] " + p);
    return problems.empty() ? &info : nullptr;
}

void EnemyWave_System::Check_For_EnemySpawn(bool Pr_Once) {
    const Waves_Info* info = levelInfo();
    if (!info) return;
    // A limit of 1 needs no loop and falls through to the quota test below, which spawns the
    // single opening enemy.
    if (Pr_Once && info->NumOf_MaxAttackers != 1) {
        for (int i = 0; i < info->NumOf_MaxAttackers; ++i)
            SPAWN_ENEMY();
        return;
    }
    // Spawning stops when the two numbers are equal, so the opening batch must not be larger than
    // the wave.
    if (enemies_Spawned != info->Waves[currentWaveIndex(*info)].NumOfEnemies_In_Wave) SPAWN_ENEMY();
}

void EnemyWave_System::SPAWN_ENEMY() {
    ++enemies_Spawned;
    qv::Runtime& rt = runtime();
    const std::vector<qv::TemplateRef>& templates = waveTemplates();
    if (Enemy_Spawn_Points.empty() || templates.empty()) {
        qv::log::error("EnemyWave_System on '" + gameObject()->name +
                       "': no spawn points or no enemy templates");
        return;
    }
    // Point and template are drawn independently for each enemy, so two of one batch may share a
    // point.
    const auto& point = Enemy_Spawn_Points[static_cast<size_t>(
        rt.random().range(0, static_cast<int>(Enemy_Spawn_Points.size())))];
    const auto& ref =
        templates[static_cast<size_t>(rt.random().range(0, static_cast<int>(templates.size())))];
    if (!point) return;
    // Only a position is handed over, not the point's transform, so the enemy is not tied to a
    // point that rides on the camera.
    qv::GameObject* enemy =
        qv::Assets::of(rt).instantiate(ref.name, spawnPosition(point->transform()->position()));
    if (!enemy) return;
    // The stored level decides here; up to 3 it equals the played one, since playedLevel changes
    // only numbers from 13 up. Both health values are set, so the enemy starts at its full,
    // lowered health.
    if (game_data::Instance().level_no <= kLastEasyLevel)
        if (auto* health = enemy->getComponentInChildren<HealthSystem>(true))
            health->MaxHp = health->CurrentHp = kEasyHitPoints;
}

void EnemyWave_System::onUnitDestroy(qv::GameObject*) {
    noteEnemyDeath(Joystick, ingameguiScript.get());
    --totalEnemies_Left_InLevel;
    --totalEnemiesLeft_IN_Wave;
    showLevelProgress(Level_Complete_Bar, totalEnemies_This_Level, totalEnemies_Left_InLevel);
    // With a quota of 5 and a batch of 3, the first two deaths each bring a replacement; the third
    // and fourth bring none, as 5 are already spawned.
    if (totalEnemiesLeft_IN_Wave >= 1) {
        Check_For_EnemySpawn(false);
        return;
    }
    const Waves_Info* info = levelInfo();
    if (!info) return;
    // The last wave has no next area to open, so only the win is left, and it also needs the
    // level's count at exactly zero.
    if (currentWave >= static_cast<int>(info->Waves.size()) - 1) {
        if (totalEnemies_Left_InLevel == 0) invoke("make_game_win", 3);
        return;
    }
    // The spawn count belongs to one wave; carried over, it would be compared with the next wave's
    // quota.
    enemies_Spawned = 0;
    // This must come before currentWave moves on, as the barrier to open is the cleared wave's.
    openBarrier(info->Waves[static_cast<size_t>(currentWave)]);
    ++currentWave;
    showAreaToCamera(_Camera.get(), info->Waves[static_cast<size_t>(currentWave)]);
    totalEnemiesInThis_Wave = totalEnemiesLeft_IN_Wave =
        info->Waves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave;
    // This comes last, because the quota, the templates and the spawn area are all chosen through
    // currentWave.
    Check_For_EnemySpawn(true);
}

// A wave's own list wins over the shared one. The result refers to a member's list, not a copy, so
// it must not outlive a change to that list.
const std::vector<qv::TemplateRef>& EnemyWave_System::waveTemplates() {
    const Waves_Info* info = levelInfo();
    if (!info) return Enemy_Prefabs;
    const EnemyWave& wave = info->Waves[currentWaveIndex(*info)];
    return wave.Enemy_Prefabs.empty() ? Enemy_Prefabs : wave.Enemy_Prefabs;
}

size_t EnemyWave_System::currentWaveIndex(const Waves_Info& info) const {
    // With three waves, -1 gives 0 and 5 gives 2. The negative case is raised to 0 before the
    // cast, which would otherwise make it huge. The level must have a wave, or size() - 1 would
    // wrap around.
    return std::min(static_cast<size_t>(std::max(currentWave, 0)), info.Waves.size() - 1);
}

// The points ride on the camera, so on their own they can lie behind a closed barrier, past
// the start wall or beyond the floor's end, where an enemy falls forever and its wave never
// ends. On a stage that states its bounds they are moved onto the current area's floor.
qv::Vec3 EnemyWave_System::spawnPosition(qv::Vec3 point) {
    qv::Runtime& rt = runtime();
    const auto* stage = rt.findObjectOfType<StageBounds>();
    const Waves_Info* info = levelInfo();
    // Without stated bounds or usable level data the point is used unchanged.
    if (!stage || !info) return point;
    const qv::Bounds walkable = stage->walkable();
    const qv::GameObject* player = rt.findWithTag("Player");
    const auto* starter = rt.findObjectOfType<game_starter>();
    // Missing objects fall back in turn: the start wall to the player's x, and the player to the
    // point's own x.
    const float playerX = player ? player->transform()->position().x : point.x;
    const float startX = starter ? starter->transform()->position().x : playerX;
    const size_t wave =
        std::min(static_cast<size_t>(std::max(currentWave, 0)), info->Waves.size() - 1);
    return placeOnFloor(point, waveSpawnArea(walkable, info->Waves, wave, startX), playerX);
}

// The player may walk on once the barrier only reports, no longer blocks.
void EnemyWave_System::openBarrier(const EnemyWave& wave) {
    if (wave.AreaCollider) wave.AreaCollider->isTrigger = true;
}

void EnemyWave_System::make_game_win() {
    GameManager::waves_completed = true;
}

// A member wrapper lets awake's delayed call reach the shared tactics by name.
void EnemyWave_System::SetEnemyTactics() {
    EnemyManager::SetEnemyTactics();
}

void EnemyWave_System::describe(qv::TypeBuilder<EnemyWave_System>& t) {
    t.base<qv::Behaviour>();
    // LEVELS is checked by playableLevels rather than a stock rule, since each entry has to be
    // looked into.
    t.field("current_LevelNumber", &EnemyWave_System::current_LevelNumber)
        .field("totalEnemiesInThis_Wave", &EnemyWave_System::totalEnemiesInThis_Wave)
        .field("totalEnemies_This_Level", &EnemyWave_System::totalEnemies_This_Level)
        .field("currentWave", &EnemyWave_System::currentWave)
        .field("totalEnemies_Left_InLevel", &EnemyWave_System::totalEnemies_Left_InLevel)
        .field("totalEnemiesLeft_IN_Wave", &EnemyWave_System::totalEnemiesLeft_IN_Wave)
        .field("enemies_Spawned", &EnemyWave_System::enemies_Spawned)
        .field("Enemy_Spawn_Points", &EnemyWave_System::Enemy_Spawn_Points, qv::rules::notEmpty())
        .field("LEVELS", &EnemyWave_System::LEVELS, playableLevels)
        .field("Enemy_Prefabs", &EnemyWave_System::Enemy_Prefabs, qv::rules::notEmpty())
        .field("Level_Complete_Bar", &EnemyWave_System::Level_Complete_Bar)
        .field("Joystick", &EnemyWave_System::Joystick)
        .field("ingameguiScript", &EnemyWave_System::ingameguiScript)
        .field("_Camera", &EnemyWave_System::_Camera)
        .method("Check_For_EnemySpawn", &EnemyWave_System::Check_For_EnemySpawn)
        .method("SPAWN_ENEMY", &EnemyWave_System::SPAWN_ENEMY)
        .method("onUnitDestroy", &EnemyWave_System::onUnitDestroy)
        .method("make_game_win", &EnemyWave_System::make_game_win)
        .method("SetEnemyTactics", &EnemyWave_System::SetEnemyTactics);
}

}  // namespace game

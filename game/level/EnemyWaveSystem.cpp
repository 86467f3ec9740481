/*
 * Runs a level by counting deaths: awake puts the hand-placed enemies to sleep, onEnable
 * subscribes to the death event and totals the waves' counts, and start shows and wakes the first
 * wave. From then on onUnitDestroy drives progress, lowering the current wave's count and the
 * level's count together. It then ends the level, adds a template enemy, or moves currentWave on
 * and turns the old barrier into a trigger. The counts, not the living objects, decide when a wave
 * is over.
 */
#include "game/level/EnemyWaveSystem.h"

#include <algorithm>

#include "engine/content/assets.h"
#include "engine/core/field_rules.h"
#include "engine/core/runtime.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/scene_switches.h"
#include "game/level/wave_bookkeeping.h"
#include "game/model/UnitState.h"
#include "game/model/described_lookup.h"
#include "game/units/EnemyActions.h"
#include "game/units/EnemyManager.h"

namespace game {

namespace {

void showHandPointer(const qv::Runtime& rt) {
    if (qv::Component* hint = findDescribed(rt, "HandPointer"))
        callDescribed(*hint, "ActivateHandPointer");
}

}  // namespace

void EnemyWaveSystem::awake() {
    // A disabled controller leaves the listed enemies and the spawn points as the scene set them.
    if (!enabled()) return;
    for (EnemyWave& wave : EnemyWaves) {
        // Empty handles go first, because the loop below uses each entry unchecked.
        std::erase_if(wave.EnemyList, [](const qv::Ref<qv::GameObject>& e) { return !e; });
        for (auto& enemy : wave.EnemyList)
            enemy->setActive(false);
    }
    // The player's points replace the whole list; without a player or a UnitState the scene's own
    // list stays.
    if (qv::GameObject* player = runtime().findWithTag("Player"))
        if (auto* state = player->getComponent<UnitState>())
            Enemy_Spawn_Points = state->points_For_enemy;
}

void EnemyWaveSystem::onEnable() {
    qv::Runtime& rt = runtime();
    if (qv::GameObject* hud = rt.findWithTag("ingamegui"))
        ingameguiScript = qv::Ref<IngameGui>(hud->getComponent<IngameGui>());
    Level_Complete_Bar = qv::Ref<qv::GameObject>(rt.findWithTag("level_bar"));
    // The handler captures this, so the token is kept for onDisable to remove it.
    deaths_ =
        EnemyActions::OnUnitDestroy.subscribe([this](qv::GameObject* g) { onUnitDestroy(g); });
    int sum = 0;
    for (const EnemyWave& wave : EnemyWaves)
        sum += wave.NumOfEnemies_In_Wave;
    total_Enemies_To_Be_Spawned_In_This_Level += sum;
    total_Enemies_in_this_level = sum;
}

void EnemyWaveSystem::onDisable() {
    EnemyActions::OnUnitDestroy.unsubscribe(deaths_);
    deaths_ = 0;
}

void EnemyWaveSystem::start() {
    currentWave = 0;
    if (!EnemyWaves.empty()) {
        const EnemyWave& first = EnemyWaves.front();
        if (first.AreaCollider) first.AreaCollider->gameObject()->setActive(true);
        showArea(first);
        showHandPointer(runtime());
        startWave();
    }
    Joystick = qv::Ref<qv::GameObject>(runtime().findWithTag("JoyStick"));
}

void EnemyWaveSystem::showArea(const EnemyWave& wave) {
    showAreaToCamera(runtime().findWithTag("MC_gb"), wave);
}

void EnemyWaveSystem::startWave() {
    hideHandPointer(runtime());
    // Checked again here, since an enemy may have gone since awake cleared out the empty handles.
    for (auto& enemy : EnemyWaves[static_cast<size_t>(currentWave)].EnemyList)
        if (enemy) enemy->setActive(true);
    extraSpawn();
    // The call is made by name, and describe registers the method under the same name.
    invoke("SetEnemyTactics", 0.1f);
}

// An extra enemy does not raise any count, so its death uses up one of the wave's number like any
// other.
void EnemyWaveSystem::extraSpawn() {
    // With Waves_Spawned at its default of 1, a single-wave level gets no extra enemies, while two
    // or more waves pass.
    if (Waves_Spawned >= static_cast<int>(EnemyWaves.size())) return;
    if (EnemyWaves[static_cast<size_t>(currentWave)].NumOfEnemies_In_Wave < 2) return;
    if (Enemy_Spawn_Points.empty() || Enemy_Prefabs.empty()) return;
    qv::Runtime& rt = runtime();
    // range leaves out its upper bound, so the list's size can be passed as it is.
    const auto& ref = Enemy_Prefabs[static_cast<size_t>(
        rt.random().range(0, static_cast<int>(Enemy_Prefabs.size())))];
    const auto& point = Enemy_Spawn_Points[static_cast<size_t>(
        rt.random().range(0, static_cast<int>(Enemy_Spawn_Points.size())))];
    if (!point) return;
    if (qv::GameObject* enemy = qv::Assets::of(rt).instantiate(ref.name, point->transform()))
        enemy->transform()->setParent(nullptr);
}

void EnemyWaveSystem::onUnitDestroy(qv::GameObject*) {
    noteEnemyDeath(Joystick, ingameguiScript.get());
    if (EnemyWaves.empty()) return;
    EnemyWave& wave = EnemyWaves[static_cast<size_t>(currentWave)];
    --wave.NumOfEnemies_In_Wave;
    --total_Enemies_To_Be_Spawned_In_This_Level;
    showLevelProgress(Level_Complete_Bar, total_Enemies_in_this_level,
                      total_Enemies_To_Be_Spawned_In_This_Level);
    // Tested before the wave's own count, because the level's last death also empties its wave.
    if (total_Enemies_To_Be_Spawned_In_This_Level == 0) {
        startCoroutine(winNextFrame());
        return;
    }
    // A count of 3 falls to 2 and brings an extra enemy, then to 1 and brings none, then to 0 and
    // moves on.
    if (wave.NumOfEnemies_In_Wave > 0) {
        extraSpawn();
        return;
    }
    // The last wave has no successor, and going on would index past the list.
    if (currentWave + 1 >= static_cast<int>(EnemyWaves.size())) return;
    // The cleared wave's barrier opens; crossing it brings the next area's enemies.
    ++currentWave;
    showArea(EnemyWaves[static_cast<size_t>(currentWave)]);
    showHandPointer(runtime());
    // `wave` was bound before currentWave moved on, so this is still the cleared wave's barrier.
    if (qv::BoxCollider* barrier = wave.AreaCollider.get()) {
        // Added only when missing, so a barrier never carries a second trigger handler from here.
        if (!barrier->gameObject()->getComponent<AreaColliderTrigger>())
            barrier->gameObject()->addComponent<AreaColliderTrigger>();
        barrier->isTrigger = true;
    }
}

qv::Routine EnemyWaveSystem::winNextFrame() {
    co_await qv::nextFrame();
    make_game_win();
}

void EnemyWaveSystem::make_game_win() {
    GameManager::waves_completed = true;
}

void EnemyWaveSystem::SetEnemyTactics() {
    EnemyManager::SetEnemyTactics();
}

void EnemyWaveSystem::describe(qv::TypeBuilder<EnemyWaveSystem>& t) {
    t.base<qv::Behaviour>();
    t.field("MaxAttackers", &EnemyWaveSystem::MaxAttackers)
        .field("EnemyWaves", &EnemyWaveSystem::EnemyWaves, qv::rules::notEmpty())
        .field("currentWave", &EnemyWaveSystem::currentWave)
        .field("Enemy_Spawn_Points", &EnemyWaveSystem::Enemy_Spawn_Points, qv::rules::notEmpty())
        .field("Enemy_Prefabs", &EnemyWaveSystem::Enemy_Prefabs)
        .field("total_Enemies_To_Be_Spawned_In_This_Level",
               &EnemyWaveSystem::total_Enemies_To_Be_Spawned_In_This_Level)
        .field("total_Enemies_in_this_level", &EnemyWaveSystem::total_Enemies_in_this_level)
        .field("Level_Complete_Bar", &EnemyWaveSystem::Level_Complete_Bar)
        .field("Joystick", &EnemyWaveSystem::Joystick)
        .field("ingameguiScript", &EnemyWaveSystem::ingameguiScript)
        .field("Waves_Spawned", &EnemyWaveSystem::Waves_Spawned)
        .method("onUnitDestroy", &EnemyWaveSystem::onUnitDestroy)
        .method("make_game_win", &EnemyWaveSystem::make_game_win)
        .method("SetEnemyTactics", &EnemyWaveSystem::SetEnemyTactics);
}

}  // namespace game

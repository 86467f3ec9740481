/*
 * Splits the active enemies into attackers and bystanders. The calls that set tactics for the
 * whole group or switch its AIs off first rebuild activeEnemies from enemyList, so they work on
 * enemies active at that moment. Both lists are class-wide, so every caller shares them.
 */
#include "game/units/EnemyManager.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/units/EnemyAI.h"

namespace game {

namespace {

EnemyAI* aiOf(const qv::Ref<qv::GameObject>& enemy) {
    qv::GameObject* go = enemy.get();
    return go ? go->getComponent<EnemyAI>() : nullptr;
}

void setTactic(const qv::Ref<qv::GameObject>& enemy, ENEMYTACTIC tactic) {
    if (EnemyAI* ai = aiOf(enemy)) ai->SetEnemyTactic(tactic);
}

}  // namespace

// Empty references are dropped here, so code that walks activeEnemies right afterwards meets
// living objects.
void EnemyManager::getActiveEnemies() {
    activeEnemies->clear();
    for (const auto& enemy : enemyList.get())
        if (enemy && enemy->activeInHierarchy()) activeEnemies->push_back(enemy);
}

// Tactics are dealt out again even if the enemy was not listed, so a waiting enemy can take the
// freed place.
void EnemyManager::RemoveEnemyFromList(qv::GameObject* enemy) {
    auto& list = enemyList.get();
    if (auto it = std::find(list.begin(), list.end(), enemy); it != list.end()) list.erase(it);
    SetEnemyTactics();
}

// List order decides: with 5 active enemies and a limit of 3, the first three engage and the last
// two keep their distance.
void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    const int engaging = MaxEnemyAttacking();
    int i = 0;
    // A copy: a tactic change never touches the lists, but stay safe against re-entry.
    const auto active = activeEnemies.get();
    for (const auto& enemy : active)
        setTactic(enemy, i++ < engaging ? ENEMYTACTIC::ENGAGE : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
    getActiveEnemies();
    for (const auto& enemy : activeEnemies.get())
        setTactic(enemy, tactic);
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const auto& enemy : activeEnemies.get())
        if (EnemyAI* ai = aiOf(enemy)) ai->enableAI = false;
}

void EnemyManager::PlayerHasDied() {
    // Must come before the clear: it finds the AIs through enemyList.
    DisableAllEnemyAIs();
    enemyList->clear();
}

int EnemyManager::MaxEnemyAttacking() {
    if (!qv::Runtime::hasCurrent()) return 3;
    if (auto* waves = qv::Runtime::current().findObjectOfType<EnemyWaveSystem>())
        return waves->MaxAttackers;
    return 3;
}

// Swaps roles: one other active enemy, the first in the list, steps back.
void EnemyManager::setAgressive(qv::GameObject* enemy) {
    if (EnemyAI* ai = enemy ? enemy->getComponent<EnemyAI>() : nullptr)
        ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    for (const auto& other : activeEnemies.get()) {
        if (other.get() == enemy) continue;
        setTactic(other, ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        break;
    }
}

}  // namespace game

#pragma once
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/units/ENEMYTACTIC.h"

namespace game {

// The class-wide registry of living enemies: who is registered, who is active, and how many
// of them engage the player at once while the others keep their distance.
class EnemyManager {
  public:
    // Root objects of the registered enemies, in the order they started.
    inline static qv::ClassWide<std::vector<qv::Ref<qv::GameObject>>> enemyList;
    // Rebuilt by getActiveEnemies(): the entries of enemyList that exist and are active.
    inline static qv::ClassWide<std::vector<qv::Ref<qv::GameObject>>> activeEnemies;

    static void getActiveEnemies();
    static void RemoveEnemyFromList(qv::GameObject* enemy);
    static void SetEnemyTactics();
    static void ForceEnemyTactic(ENEMYTACTIC tactic);
    static void DisableAllEnemyAIs();
    static void PlayerHasDied();
    static int MaxEnemyAttacking();
    static void setAgressive(qv::GameObject* enemy);
};

}  // namespace game

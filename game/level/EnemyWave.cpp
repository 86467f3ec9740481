/*
 * Registers a wave's fields for reflection under their member names, with the enemy count ruled
 * between 1 and 10000, which excludes the default of 0.
 */
#include "game/level/EnemyWave.h"
#include "engine/core/field_rules.h"

namespace game {

void EnemyWave::describe(qv::TypeBuilder<EnemyWave>& t) {
    t.field("WaveName", &EnemyWave::WaveName)
        .field("AreaCollider", &EnemyWave::AreaCollider)
        .field("EnemyList", &EnemyWave::EnemyList)
        .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave,
               qv::rules::between(1, 10000))
        .field("Enemy_Prefabs", &EnemyWave::Enemy_Prefabs);
}

}  // namespace game

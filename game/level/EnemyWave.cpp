#include "game/level/EnemyWave.h"

namespace game {

void EnemyWave::describe(qv::TypeBuilder<EnemyWave>& t) {
    t.field("WaveName", &EnemyWave::WaveName)
        .field("AreaCollider", &EnemyWave::AreaCollider)
        .field("EnemyList", &EnemyWave::EnemyList)
        .field("NumOfEnemies_In_Wave", &EnemyWave::NumOfEnemies_In_Wave);
}

}  // namespace game

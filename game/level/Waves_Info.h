#pragma once
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "game/level/EnemyWave.h"

namespace game {

// One level's waves and the size of each wave's opening batch.
struct Waves_Info {
    std::vector<EnemyWave> Waves;
    int NumOf_MaxAttackers = 0;

    // What makes the level impossible to finish (empty when none): every wave must count at
    // least its opening batch, or more enemies spawn than the level counts.
    std::vector<std::string> problems() const;

    static void describe(qv::TypeBuilder<Waves_Info>& t);
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider.h"

namespace game {

// One wave of a level: the barrier closing its area and how many enemies it brings.
struct EnemyWave {
    std::string WaveName = "Wave";
    // The barrier closing the wave's area; it becomes a trigger when the wave is cleared.
    qv::Ref<qv::BoxCollider> AreaCollider;
    // Enemies placed by hand (the hand-placed wave controller only).
    std::vector<qv::Ref<qv::GameObject>> EnemyList;
    int NumOfEnemies_In_Wave = 0;
    // The templates this wave's enemies are drawn from (the level wave system); none: the
    // wave system's own list. A template listed twice comes twice as often.
    std::vector<qv::TemplateRef> Enemy_Prefabs;

    static void describe(qv::TypeBuilder<EnemyWave>& t);
};

}  // namespace game

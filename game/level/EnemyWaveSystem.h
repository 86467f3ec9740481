#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/level/EnemyWave.h"

namespace game {

class IngameGui;

// The older wave controller, for enemies placed by hand in the scene: each wave's listed
// enemies wake when it starts, a few extra ones come from the templates, and the level is won
// on the frame after the last counted enemy dies. Its MaxAttackers caps how many engage.
class EnemyWaveSystem : public qv::Behaviour {
  public:
    int MaxAttackers = 3;
    std::vector<EnemyWave> EnemyWaves;
    int currentWave = 0;
    std::vector<qv::Ref<qv::GameObject>> Enemy_Spawn_Points;
    std::vector<qv::TemplateRef> Enemy_Prefabs;
    int total_Enemies_To_Be_Spawned_In_This_Level = 0;
    int total_Enemies_in_this_level = 0;
    qv::Ref<qv::GameObject> Level_Complete_Bar;
    qv::Ref<qv::GameObject> Joystick;
    qv::Ref<IngameGui> ingameguiScript;
    int Waves_Spawned = 1;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void onUnitDestroy(qv::GameObject* g);
    void make_game_win();
    void SetEnemyTactics();

    static void describe(qv::TypeBuilder<EnemyWaveSystem>& t);

  private:
    void startWave();
    // One more enemy from the templates, while the wave still counts two or more.
    void extraSpawn();
    // The camera rig holds still on this wave's area.
    void showArea(const EnemyWave& wave);
    qv::Routine winNextFrame();

    qv::EventToken deaths_ = 0;
};

}  // namespace game

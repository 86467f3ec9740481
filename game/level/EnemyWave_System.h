#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "game/level/Waves_Info.h"

namespace game {

class IngameGui;

// Spawns a level's enemies in waves from its per-level data: an opening batch at random
// spawn points, a replacement for each fallen enemy until the wave's quota is spawned, the
// next area's barrier opened when a wave is cleared, and the win 3 s after the last kill.
class EnemyWave_System : public qv::Behaviour {
  public:
    static constexpr int kFirstUnstoredLevel = 13;

    int current_LevelNumber = 0;
    int totalEnemiesInThis_Wave = 0;
    int totalEnemies_This_Level = 0;
    int currentWave = 0;
    int totalEnemies_Left_InLevel = 0;
    int totalEnemiesLeft_IN_Wave = 0;
    int enemies_Spawned = 0;
    std::vector<qv::Ref<qv::GameObject>> Enemy_Spawn_Points;
    std::vector<Waves_Info> LEVELS;
    std::vector<qv::TemplateRef> Enemy_Prefabs;
    qv::Ref<qv::GameObject> Level_Complete_Bar;
    qv::Ref<qv::GameObject> Joystick;
    qv::Ref<IngameGui> ingameguiScript;
    qv::Ref<qv::GameObject> _Camera;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Check_For_EnemySpawn(bool Pr_Once);
    void SPAWN_ENEMY();
    // Every enemy death.
    void onUnitDestroy(qv::GameObject* g);
    void make_game_win();
    void SetEnemyTactics();
    // Where an enemy taken from a spawn point at `point` appears.
    qv::Vec3 spawnPosition(qv::Vec3 point);

    // The level whose data is played: the stored level below 13, else a random 5..11.
    static int playedLevel(int storedLevel, qv::Random& random);

    static void describe(qv::TypeBuilder<EnemyWave_System>& t);

  private:
    // The played level's data; null (and a logged error) when LEVELS has none usable.
    const Waves_Info* levelInfo();
    void openBarrier(const EnemyWave& wave);
    // The current wave, kept within the level's waves.
    size_t currentWaveIndex(const Waves_Info& info) const;
    // The templates the current wave draws from.
    const std::vector<qv::TemplateRef>& waveTemplates();

    qv::EventToken deaths_ = 0;
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"

namespace game {

class IngameGui;

// The level's start-up: freezes time behind the tap-to-play panel, spawns the chosen
// character, a stage and the input component, and on the tap hands control to the player.
class game_starter : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Env;
    qv::Ref<qv::GameObject> FightingControls;
    qv::Ref<qv::GameObject> SwordControls;
    qv::Ref<qv::GameObject> BaseBallBatControls;
    qv::Ref<qv::GameObject> ShootingControls;
    qv::MaterialRef SkyBoxWithoutCutscene;
    qv::MaterialRef SkyBoxWithCutscene;
    qv::Ref<qv::GameObject> CutScene;
    bool Is_CutScene = false;
    qv::Ref<qv::GameObject> EnemyWaveSystem;
    qv::Ref<qv::GameObject> JoyStick;
    qv::Ref<qv::GameObject> Joy_Stick;
    qv::Ref<qv::GameObject> vocals_sound;
    qv::Ref<qv::GameObject> camera_obj;
    qv::Ref<qv::GameObject> level_start_panel;
    qv::Ref<qv::GameObject> ingame_panel;
    // Indexed by the stored character number itself (element 0 only for number 0).
    std::vector<qv::TemplateRef> PlayerPrefab;
    // Stages; the last one belongs to level 21.
    std::vector<qv::TemplateRef> levels;
    qv::Ref<qv::GameObject> info;
    bool once_called = false;
    qv::Ref<qv::GameObject> ads_obj;
    qv::Ref<IngameGui> gui_script;
    qv::Ref<qv::GameObject> player;

    void awake() override;
    void start() override;

    void start_the_game();
    void DoStarterAwakeThings();
    void DoStarterTabToPlayThings();
    void CheckFor_LevelType();

    // The player template of a stored character number, out of `count` templates: the number
    // itself, or character 1's when there is no template for it.
    static int prefabIndex(int character, int count);
    // The stage played on level n, out of `count` stages (-1 when there are none).
    static int stageIndex(int level, int count, qv::Random& random);

    static void describe(qv::TypeBuilder<game_starter>& t);

  private:
    // Level 1 opening with its cut-scene: the player and stage come at the cut-scene's end.
    bool cutSceneStart() const;
};

}  // namespace game

/*
 * Brings a level up in two stages, before and after the start panel. awake freezes time, shows the
 * panel and, unless a cut-scene opens the level, spawns the player, the stage and the
 * InputManager; start then switches on the camera, joystick and enemy waves. start_the_game lets
 * time run and goes on to the cut-scene or straight to play. Each stage asks cutSceneStart again,
 * so level_no and Is_CutScene must not change in between, or parts of the setup would be skipped
 * or mixed.
 */
#include "game/level/game_starter.h"

#include <string>

#include "engine/content/assets.h"
#include "engine/core/field_rules.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_settings.h"
#include "engine/services/prefs.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/Level_Type.h"
#include "game/level/scene_switches.h"
#include "game/model/described_lookup.h"
#include "game/model/game_data.h"
#include "game/player/PlayerCombat.h"

namespace game {

bool game_starter::cutSceneStart() const {
    // Is_CutScene has no effect outside level 1.
    return Is_CutScene && game_data::Instance().level_no == 1;
}

void game_starter::awake() {
    qv::Runtime& rt = runtime();
    setActive(Env, true);
    ads_obj = qv::Ref<qv::GameObject>(rt.findWithTag("ads_obj"));
    // The count belongs to the class and not to an object, so it carries on from level to level;
    // each even count asks the feed to check its images.
    GameManager::level_start_count = GameManager::level_start_count + 1;
    if (GameManager::level_start_count % 2 == 0 && ads_obj)
        if (auto* feed = ads_obj->getComponent<Get_Data_From_Server>())
            feed->check_more_inst_images();
    // Stays locked until DoStarterTabToPlayThings makes it usable again.
    setJoystickUsable(Joy_Stick, false);
    if (qv::GameObject* hud = rt.findWithTag("ingamegui"))
        gui_script = qv::Ref<IngameGui>(hud->getComponent<IngameGui>());
    // Game time stands still behind the panel until start_the_game sets the scale back to 1.
    rt.setTimeScale(0);
    setActive(level_start_panel, true);
    if (cutSceneStart()) {
        qv::RenderSettings::setSkybox(SkyBoxWithCutscene);
    } else {
        qv::RenderSettings::setSkybox(SkyBoxWithoutCutscene);
        setActive(CutScene, false);
        DoStarterAwakeThings();
    }
    qv::Prefs& prefs = qv::Prefs::of(rt);
    prefs.seedInt("info", 0);
    // The info panel needs both level 1 and a stored "info" of 0; showing it stores 1.
    if (game_data::Instance().level_no == 1 && prefs.getInt("info") == 0) {
        setActive(info, true);
        prefs.setInt("info", 1);
    }
}

// Keeps a valid number and otherwise falls back to 1, or to 0 if there is no second template. With
// 3 templates, 2 stays 2, while 5 and -1 both give 1. A count of 0 also returns 0, so callers must
// check for an empty list before indexing.
int game_starter::prefabIndex(int character, int count) {
    if (character >= 0 && character < count) return character;
    return count > 1 ? 1 : 0;
}

// With 6 stages, level 2 gives 2, level 21 gives 5, and level 10 draws from 0 to 4. Levels up to 3
// are returned unchecked, so level 3 with 2 stages gives 3, which is out of range; the caller has
// to test the result.
int game_starter::stageIndex(int level, int count, qv::Random& random) {
    if (count <= 0) return -1;
    if (level == 21) return count - 1;
    // The last stage belongs to level 21 and is never drawn.
    if (level > 3) return random.range(0, count > 1 ? count - 1 : 1);
    return level;
}

void game_starter::DoStarterAwakeThings() {
    qv::Runtime& rt = runtime();
    qv::Assets& assets = qv::Assets::of(rt);
    setActive(camera_obj, true);
    setActive(ingame_panel, true);

    const int character = game_data::Instance().get_ist_character_no();
    const int index = prefabIndex(character, static_cast<int>(PlayerPrefab.size()));
    if (index != character)
        qv::log::error("game_starter: no player template for the stored character number " +
                       std::to_string(character) + " (\"character_sel_1\"); playing character 1");
    if (!PlayerPrefab.empty())
        player = qv::Ref<qv::GameObject>(
            assets.instantiate(PlayerPrefab[index].name, transform()->position()));
    // Stores the selection as it was read, not the index used in its place.
    qv::Prefs::of(rt).setInt("Character_Selected", character);

    const int level = game_data::Instance().level_no;
    const int stage = stageIndex(level, static_cast<int>(levels.size()), rt.random());
    // Covers both the -1 of an empty list and a low level number beyond the end of a short list.
    if (stage < 0 || stage >= static_cast<int>(levels.size())) {
        qv::log::error("game_starter: no stage template for level " + std::to_string(level));
    } else {
        assets.instantiate(levels[stage].name, qv::Vec3{});
    }
    // Spawned even if the player or the stage could not be.
    assets.instantiate("InputManager", qv::Vec3{});
}

void game_starter::start() {
    // In a cut-scene start these objects are not switched on here, so the waves do not begin
    // behind the cut-scene.
    if (!cutSceneStart()) {
        setActive(camera_obj, true);
        setActive(JoyStick, true);
        setActive(EnemyWaveSystem, true);
    }
    if (game_data::Instance().level_no != 1)
        if (IngameGui* hud = gui_script.get()) hud->show_ad_without_date_checker("");
}

void game_starter::start_the_game() {
    // once_called makes later calls do nothing, so the panel, time scale and controls are handled
    // a single time.
    if (once_called) return;
    if (IngameGui* hud = gui_script.get()) hud->Hide_Banner();
    once_called = true;
    setActive(level_start_panel, false);
    if (cutSceneStart()) {
        setActive(CutScene, true);
        // The cut-scene needs the clock too, as awake set the scale to 0. The joystick stays
        // locked on this path.
        runtime().setTimeScale(1);
    } else {
        DoStarterTabToPlayThings();
    }
}

void game_starter::DoStarterTabToPlayThings() {
    setActive(ingame_panel, true);
    setActive(vocals_sound, true);
    runtime().setTimeScale(1);
    setJoystickUsable(Joy_Stick, true);
    // Comes last, once time runs and the joystick is usable.
    CheckFor_LevelType();
}

// Reads no level data: the combat script is always switched to Fighting, and the fighting controls
// come on even when there is no player.
void game_starter::CheckFor_LevelType() {
    if (player)
        if (auto* combat = player->getComponent<PlayerCombat>())
            combat->Switch_COntrols(Level_Type::Fighting);
    setActive(FightingControls, true);
}

void game_starter::describe(qv::TypeBuilder<game_starter>& t) {
    t.base<qv::Behaviour>();
    t.field("Env", &game_starter::Env)
        .field("FightingControls", &game_starter::FightingControls)
        .field("SwordControls", &game_starter::SwordControls)
        .field("BaseBallBatControls", &game_starter::BaseBallBatControls)
        .field("ShootingControls", &game_starter::ShootingControls)
        .field("SkyBoxWithoutCutscene", &game_starter::SkyBoxWithoutCutscene)
        .field("SkyBoxWithCutscene", &game_starter::SkyBoxWithCutscene)
        .field("CutScene", &game_starter::CutScene)
        .field("Is_CutScene", &game_starter::Is_CutScene)
        .field("EnemyWaveSystem", &game_starter::EnemyWaveSystem)
        .field("JoyStick", &game_starter::JoyStick)
        .field("Joy_Stick", &game_starter::Joy_Stick)
        .field("vocals_sound", &game_starter::vocals_sound)
        .field("camera_obj", &game_starter::camera_obj)
        .field("level_start_panel", &game_starter::level_start_panel)
        .field("ingame_panel", &game_starter::ingame_panel)
        .field("PlayerPrefab", &game_starter::PlayerPrefab, qv::rules::notEmpty())
        .field("levels", &game_starter::levels, qv::rules::notEmpty())
        .field("info", &game_starter::info)
        .field("once_called", &game_starter::once_called)
        .field("ads_obj", &game_starter::ads_obj)
        .field("gui_script", &game_starter::gui_script)
        .field("player", &game_starter::player)
        .method("start_the_game", &game_starter::start_the_game)
        .method("DoStarterAwakeThings", &game_starter::DoStarterAwakeThings)
        .method("DoStarterTabToPlayThings", &game_starter::DoStarterTabToPlayThings)
        .method("CheckFor_LevelType", &game_starter::CheckFor_LevelType);
}

}  // namespace game

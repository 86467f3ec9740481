/*
 * Registers the level's enums, records and components with the engine's type registry, each under
 * a name string equal to its C++ name. One function does it in a single pass, and a check at its
 * top makes later calls do nothing. A component's fields and methods are not given here but in its
 * own describe function, as in show_values or tall_screen_framing. A new component needs its
 * header included above, since the template calls name the type itself, and a line below the
 * check.
 */
#include "game/level/level_types.h"

#include "engine/core/register.h"
#include "game/level/Allow_Power_Punch.h"
#include "game/level/AreaColliderTrigger.h"
#include "game/level/CamController.h"
#include "game/level/CamShake.h"
#include "game/level/CamShakeEffect.h"
#include "game/level/CamSlowMotionDelay.h"
#include "game/level/CameraFollow.h"
#include "game/level/CameraFollowCut.h"
#include "game/level/CameraFollowCutscene.h"
#include "game/level/CameraFollowRotate.h"
#include "game/level/CutSceneController.h"
#include "game/level/DemoScript.h"
#include "game/level/EnableEvent.h"
#include "game/level/EnemyWave.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/EnemyWave_System.h"
#include "game/level/ExtraPowerButtonHandler.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/Fade_Manager_F.h"
#include "game/level/FaderController.h"
#include "game/level/FallOutPlane.h"
#include "game/level/FireBaseScript.h"
#include "game/level/FloatingRise.h"
#include "game/level/GameManager.h"
#include "game/level/GameManager1.h"
#include "game/level/GrapplingHook.h"
#include "game/level/IngameGui.h"
#include "game/level/LevelInit.h"
#include "game/level/Level_Fail_Analytics.h"
#include "game/level/Level_Type.h"
#include "game/level/LineRenderControl.h"
#include "game/level/OrbitViewer.h"
#include "game/level/ParticalCOntroller.h"
#include "game/level/PracticeControls.h"
#include "game/level/Ring_Fight.h"
#include "game/level/Space.h"
#include "game/level/StageBounds.h"
#include "game/level/TimeControllerSwordAttack.h"
#include "game/level/UIFader.h"
#include "game/level/UIManager.h"
#include "game/level/Waves_Info.h"
#include "game/level/air_strike_caller.h"
#include "game/level/air_strike_movement.h"
#include "game/level/camerarotate.h"
#include "game/level/collect_coin.h"
#include "game/level/cut_scene_actor_look.h"
#include "game/level/cutscenetemp.h"
#include "game/level/enemy_spawner.h"
#include "game/level/floating_text.h"
#include "game/level/game_starter.h"
#include "game/level/level_Start_analytics.h"
#include "game/level/level_complete_analytics.h"
#include "game/level/overlay_alpha_by_clip.h"
#include "game/level/show_values.h"
#include "game/level/store_item_controller.h"
#include "game/level/tall_screen_framing.h"
#include "game/level/time_controller.h"
#include "game/level/time_controller_for_freez.h"

namespace game {

// power_button_gate has no entry: its allowed() is pure virtual, so no object of that class itself
// can exist.
void registerLevelTypes() {
    auto& reg = qv::types();
    // GameManager1 stands for the whole set: it is registered just below, so finding it means an
    // earlier call has already been through here. If it were registered from another place first,
    // this return would skip every entry below.
    if (reg.of<GameManager1>()) return;
    reg.addComponent<LevelInit>("LevelInit");
    reg.addComponent<GameManager1>("GameManager1");
    // The names and numbers are paired by hand, so a value added or renumbered in Level_Type has
    // to be changed in this list too.
    reg.addEnum<Level_Type>("Level_Type",
                            {{"Fighting", 0}, {"Shooting", 1}, {"Sword", 2}, {"BaseBallBat", 3}});
    // These numbers must match value_type as declared in show_values.h; 2, for instance, is power,
    // the counter that shows Intant_Power_Kill.
    reg.addEnum<value_type>("value_type",
                            {{"coins", 0}, {"medic", 1}, {"power", 2}, {"buttkick", 3}});
    // EnemyWave goes in as a record, not a component: spawn placement takes the waves as plain
    // values in a std::vector, not as behaviours on objects.
    reg.addRecord<EnemyWave>("EnemyWave");
    reg.addRecord<Waves_Info>("Waves_Info");
    reg.addComponent<EnemyWave_System>("EnemyWave_System");
    reg.addComponent<EnemyWaveSystem>("EnemyWaveSystem");
    reg.addComponent<AreaColliderTrigger>("AreaColliderTrigger");
    reg.addComponent<enemy_spawner>("enemy_spawner");
    reg.addComponent<StageBounds>("StageBounds");
    reg.addComponent<FallOutPlane>("FallOutPlane");
    reg.addComponent<FloatingRise>("FloatingRise");
    reg.addComponent<EnableEvent>("EnableEvent");
    reg.addComponent<Fade_Manager_F>("Fade_Manager_F");
    reg.addComponent<ExtraPowerController>("ExtraPowerController");
    reg.addComponent<Allow_Power_Punch>("Allow_Power_Punch");
    reg.addComponent<ExtraPowerButtonHandler>("ExtraPowerButtonHandler");
    reg.addComponent<DemoScript>("DemoScript");
    reg.addComponent<FireBaseScript>("FireBaseScript");
    reg.addComponent<ParticalCOntroller>("ParticalCOntroller");
    reg.addComponent<air_strike_movement>("air_strike_movement");
    reg.addComponent<air_strike_caller>("air_strike_caller");
    reg.addComponent<time_controller_for_freez>("time_controller_for_freez");
    reg.addComponent<TimeControllerSwordAttack>("TimeControllerSwordAttack");
    reg.addComponent<GameManager>("GameManager");
    reg.addComponent<IngameGui>("IngameGui");
    reg.addComponent<time_controller>("time_controller");
    reg.addComponent<game_starter>("game_starter");
    // This one and the next report from start(), so the object that carries them decides when an
    // event is sent.
    reg.addComponent<level_Start_analytics>("level_Start_analytics");
    reg.addComponent<level_complete_analytics>("level_complete_analytics");
    reg.addComponent<Level_Fail_Analytics>("Level_Fail_Analytics");
    reg.addComponent<collect_coin>("collect_coin");
    reg.addComponent<floating_text>("floating_text");
    // Works on the same preference keys as store_item_controller below; neither class holds a
    // reference to the other.
    reg.addComponent<show_values>("show_values");
    reg.addComponent<store_item_controller>("store_item_controller");
    reg.addEnum<Space>("Space", {{"World", 0}, {"Self", 1}});
    reg.addComponent<CameraFollow>("CameraFollow");
    reg.addComponent<CamShake>("CamShake");
    reg.addComponent<CamShakeEffect>("CamShakeEffect");
    reg.addComponent<PracticeControls>("PracticeControls");
    reg.addComponent<CamSlowMotionDelay>("CamSlowMotionDelay");
    reg.addComponent<CamController>("CamController");
    reg.addComponent<CameraFollowRotate>("CameraFollowRotate");
    reg.addComponent<camerarotate>("camerarotate");
    reg.addComponent<OrbitViewer>("OrbitViewer");
    // Screens and fades.
    reg.addEnum<FADE>("FADE", {{"FadeIn", 0}, {"FadeOut", 1}});
    reg.addComponent<UIFader>("UIFader");
    // UI_Screen, like FADE above, has no include of its own name; it arrives through another of
    // the headers above.
    reg.addRecord<UI_Screen>("UI_Screen");
    reg.addComponent<UIManager>("UIManager");
    // The opening cut-scene and its hand-over.
    reg.addComponent<CutSceneController>("CutSceneController");
    reg.addComponent<cutscenetemp>("cutscenetemp");
    reg.addComponent<CameraFollowCut>("CameraFollowCut");
    reg.addComponent<CameraFollowCutscene>("CameraFollowCutscene");
    reg.addComponent<FaderController>("FaderController");
    reg.addComponent<overlay_alpha_by_clip>("overlay_alpha_by_clip");
    // Belongs on a mount of its own above the camera, since it overwrites that object's local
    // position and rotation.
    reg.addComponent<tall_screen_framing>("tall_screen_framing");
    reg.addComponent<cut_scene_actor_look>("cut_scene_actor_look");
    // The rope, lines and ring.
    reg.addComponent<GrapplingHook>("GrapplingHook");
    reg.addComponent<LineRenderControl>("LineRenderControl");
    reg.addComponent<Ring_Fight>("Ring_Fight");
}

}  // namespace game

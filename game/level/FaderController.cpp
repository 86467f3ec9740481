/*
 * Swaps the cut-scene for the playable level in one call and switches the fader's own object off
 * in another, both registered by name in describe.
 */
#include "game/level/FaderController.h"

#include "game/level/game_starter.h"
#include "game/level/scene_switches.h"

namespace game {

void FaderController::DOStarterThings() {
    setActive(CutSCene, false);
    // The starter's setup runs before the wave object wakes; without a starter, the rest is still
    // switched on.
    if (game_starter* starter = _GameStarter.get()) {
        starter->DoStarterAwakeThings();
        starter->DoStarterTabToPlayThings();
    }
    setActive(JoyStick, true);
    // This is the member handle to a scene object, not the class of that name.
    setActive(EnemyWaveSystem, true);
    setActive(ingAMEpANEL, true);
    setActive(Camera_OBJ, true);
}

void FaderController::OFFADER() {
    gameObject()->setActive(false);
}

void FaderController::describe(qv::TypeBuilder<FaderController>& t) {
    t.base<qv::Behaviour>();
    t.field("Camera_OBJ", &FaderController::Camera_OBJ)
        .field("CutSCene", &FaderController::CutSCene)
        .field("ingAMEpANEL", &FaderController::ingAMEpANEL)
        .field("JoyStick", &FaderController::JoyStick)
        .field("EnemyWaveSystem", &FaderController::EnemyWaveSystem)
        .field("_GameStarter", &FaderController::_GameStarter);
    t.method("DOStarterThings", &FaderController::DOStarterThings)
        .method("OFFADER", &FaderController::OFFADER);
}

}  // namespace game

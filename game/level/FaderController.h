#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class game_starter;

// The hand-over from the opening cut-scene to play, called by the fader's animation: while the
// screen is covered the cut-scene goes and the level is set up; at the end the fader goes.
class FaderController : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Camera_OBJ;
    qv::Ref<qv::GameObject> CutSCene;
    qv::Ref<qv::GameObject> ingAMEpANEL;
    qv::Ref<qv::GameObject> JoyStick;
    qv::Ref<qv::GameObject> EnemyWaveSystem;
    qv::Ref<game_starter> _GameStarter;

    void DOStarterThings();
    void OFFADER();

    static void describe(qv::TypeBuilder<FaderController>& t);
};

}  // namespace game

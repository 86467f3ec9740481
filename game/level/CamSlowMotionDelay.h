#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// Slows the game down for a dramatic blow, then restores the settings' time scale unless
// something else (a pause, the help panel) changed the time scale in the meantime.
class CamSlowMotionDelay : public qv::Behaviour {
  public:
    float slowMotionTimeScale = 0.2f;

    // A slow motion started while another runs replaces it.
    void StartSlowMotionDelay(float duration);
    // Animation event: switches off the animator on this object.
    void End_Anim();

    static void describe(qv::TypeBuilder<CamSlowMotionDelay>& t);

  private:
    qv::Routine slowMotion(float duration);
    qv::RoutineHandle running_;
};

}  // namespace game

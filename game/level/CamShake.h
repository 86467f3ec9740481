#pragma once
#include "engine/anim/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// Shakes the camera it sits on by offsetting its local position along three curves.
class CamShake : public qv::Behaviour {
  public:
    qv::AnimationCurve camShakeX;
    qv::AnimationCurve camShakeY;
    qv::AnimationCurve camShakeZ;
    float multiplier = 1;
    bool randomize = false;
    float time = 0.5f;

    // Shakes started while another runs overlap; each puts the camera back when it ends.
    void Shake(float intensity);
    // Shakes the main camera, when it has a CamShake: every shake of play goes through here.
    static void shakeMainCamera(float intensity);

    static void describe(qv::TypeBuilder<CamShake>& t);

  private:
    // The shake advances its curve time by the frame's step divided by `time` and stops at
    // `time`, so it lasts time × time seconds and reads the curves between 0 and `time`.
    qv::Routine shakeRoutine(float intensity);
};

}  // namespace game

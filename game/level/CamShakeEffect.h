#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace game {

// A shake effect on the main camera that plays each time it is switched on and then switches
// itself off again: the burst when the player is knocked down, the secondary one when an enemy
// is. It shakes through the camera's CamShake with its own strength.
class CamShakeEffect : public qv::Behaviour {
  public:
    float intensity = 0.5f;
    // The enemies' knock-down effect rather than the player's burst.
    bool secondary = false;

    void onEnable() override;

    // Switches on the main camera's burst or secondary effect, when it has one.
    static void switchOn(bool secondaryEffect);

    static void describe(qv::TypeBuilder<CamShakeEffect>& t);

  private:
    qv::Routine switchOffNextFrame();
};

}  // namespace game

#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// On the level's camera, for screens taller than they are wide. The fight is filmed side on
// with the fighters at eye height, so an upright phone's tall view shows mostly empty air
// above the stage. The camera tips down (up to `tiltDegrees` at `fullTiltAspect` and taller,
// none from `noTiltAspect` on) so the stage fills that height instead; a landscape screen is
// filmed as before.
class tall_screen_framing : public qv::Behaviour {
  public:
    float tiltDegrees = 10;
    float fullTiltAspect = 0.5625f;  // 9:16
    float noTiltAspect = 1;

    void lateUpdate() override;
    // The downward tilt for a view of this aspect (width over height).
    float tiltFor(float aspect) const;

    static void describe(qv::TypeBuilder<tall_screen_framing>& t);

  private:
    float applied_ = 0;
};

}  // namespace game

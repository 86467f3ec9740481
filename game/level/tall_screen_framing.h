#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game {

// On the mount between the level's camera rig and its camera, for screens taller than they are
// wide. The fight is filmed side on at eye height, so an upright phone's tall view showed the
// fighters small in its upper half with empty floor below. There the camera rises by up to
// `liftUnits` and tips down by up to `tiltDegrees` (in full at `fullTiltAspect` and taller,
// not at all from `noTiltAspect` on), so it looks down on the walkway: the fighters stand in
// the middle of the view, on the floor, with the stage's wall behind them. A landscape screen
// is filmed as before. The rig keeps following the fighters and the camera keeps its shakes.
class tall_screen_framing : public qv::Behaviour {
  public:
    float tiltDegrees = 10;
    float liftUnits = 0;
    float fullTiltAspect = 0.5625f;  // 9:16
    float noTiltAspect = 1;

    void lateUpdate() override;
    // How much of the tilt and lift a view of this aspect (width over height) gets, 0 to 1.
    float shareFor(float aspect) const;

    static void describe(qv::TypeBuilder<tall_screen_framing>& t);

  private:
    float applied_ = 0;
};

}  // namespace game

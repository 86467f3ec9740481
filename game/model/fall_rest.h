#pragma once

namespace game {

// Follows a knocked-down unit's fall one physics step at a time: the fall is over once the unit
// has not come down for a few steps, on the ground or on whatever it landed on (another unit's
// head). Waiting for the ground alone, a unit lying on a head lay there for good.
class FallRest {
  public:
    explicit FallRest(float height) : lastHeight_(height) {}

    // After a physics step, the unit's height now; true while it is still coming down.
    bool falling(float height) {
        restingSteps_ = height < lastHeight_ - kDrop ? 0 : restingSteps_ + 1;
        lastHeight_ = height;
        return restingSteps_ < kRestingSteps;
    }

  private:
    // Less than a millimetre a step for five steps is lying still (a fall from the top of its
    // arc drops a few millimetres in its first step and more in every later one).
    static constexpr float kDrop = 0.001f;
    static constexpr int kRestingSteps = 5;
    float lastHeight_;
    int restingSteps_ = 0;
};

}  // namespace game

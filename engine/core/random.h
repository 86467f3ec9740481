#pragma once
#include <cstdint>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

// Seeded generator (xoshiro128**): the same seed gives the same game on every platform.
class Random {
  public:
    explicit Random(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);

    uint32_t nextU32();
    // Whole number in [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // Float in [min, maxInclusive].
    float range(float min, float maxInclusive);
    // Float in [0, 1].
    float value();
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

  private:
    uint32_t s_[4]{};
};

}  // namespace qv

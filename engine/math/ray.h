#pragma once
#include "engine/math/vec.h"

namespace qv {

// A half-line from `origin` along a unit `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised, so distances along the ray are world units.
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qv

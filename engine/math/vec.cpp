/*
 * Limits, projects and blends Vec3 values; the methods that divide by a length first rule out zero
 * or near-zero ones.
 */
#include "engine/math/vec.h"

#include "engine/math/mathf.h"

namespace qv {

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, mathf::clamp01(t));
}

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < mathf::Epsilon) return {};
    // Dividing by the squared length lets onNormal have other lengths than 1: (2, 3, 0) onto (0,
    // 2, 0) is 6 / 4 * (0, 2, 0) = (0, 3, 0).
    return onNormal * (dot(v, onNormal) / sq);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - project(v, planeNormal);
}

float Vec3::angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can take the cosine just past 1, where acos gives NaN.
    return std::acos(mathf::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * mathf::Rad2Deg;
}

}  // namespace qv

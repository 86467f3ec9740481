/*
 * Builds, blends and measures rotations held as unit quaternions. A quaternion and its negation
 * mean the same turn, which the blends and angle allow for through the sign of the dot product.
 * rotateTowards turns an angle into a fraction for slerp, and slerp hands near-equal inputs to
 * lerp. eulerAngles undoes euler, so the two must keep the same axis order.
 */
#include "engine/math/quat.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace qv {

namespace {
// A turn about an axis already of length 1.
Quat aboutUnitAxis(float deg, Vec3 a) {
    float half = deg * mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}
}  // namespace

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    if (a.sqrMagnitude() == 0) return identity();
    return aboutUnitAxis(deg, a);
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The unit axes normalise to themselves exactly, so they skip it (bones turn by Euler
    // angles every frame).
    return aboutUnitAxis(yDeg, Vec3::up()) * aboutUnitAxis(xDeg, Vec3::right()) *
           aboutUnitAxis(zDeg, Vec3::forward());
}

Quat Quat::normalize(Quat q) {
    float m = std::sqrt(dot(q, q));
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0) {
        // Forward parallel to up: pick any right that is perpendicular.
        r = Vec3::cross(Vec3::forward(), f).normalized();
        // Reached when forward itself runs along z, where the second cross product is zero too.
        if (r.sqrMagnitude() == 0) r = Vec3::right();
    }
    Vec3 u = Vec3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The trace equals 4 * w * w - 1, so here w is large enough to divide by; the other branches
    // start from the largest diagonal entry instead. Looking along -z with y up gives the diagonal
    // -1, 1, -1 and trace -1, so y is taken first, with s = 4.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalize(q);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::dot(a, b);
    // Opposite vectors leave both the cross product and 1 + d near zero, so a half turn about a
    // perpendicular axis is used; up replaces right when a runs along x.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // The sine and 1 + cosine of the full angle normalise to the half-angle form: right to up
    // gives (0, 0, 1, 1), a 90 degree turn about z.
    return normalize({c.x, c.y, c.z, 1.0f + d});
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float d = dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears 0 here and would be a poor divisor.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

float Quat::angle(Quat a, Quat b) {
    float d = std::fabs(dot(normalize(a), normalize(b)));
    // The cut-off makes turns less than about 0.16 degrees apart count as equal, so rotateTowards
    // lands on its target from there.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(mathf::min(d, 1.0f)) * mathf::Rad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    float total = angle(from, to);
    if (total == 0.0f || total <= maxDegrees) return to;
    return slerp(from, to, maxDegrees / total);
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    Quat q = normalize(*this);
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Past about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so roll is
    // set to 0 and yaw carries both.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        // repeat can return 360 itself, as -1e-9 + 360 rounds to 360 in float, so that becomes 0.
        return mathf::repeat(a, 360.0f) >= 360.0f ? 0.0f : mathf::repeat(a, 360.0f);
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace qv

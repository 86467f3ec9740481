#pragma once
#include "engine/math/vec.h"

namespace qv {

// Unit quaternion for rotations in the left-handed, y-up world.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Degrees; applied about z, then x, then y (roll, pitch, yaw).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat angleAxis(float deg, Vec3 axis);
    // Rotation whose forward (+z) looks along `forward` with `up` as near as possible to up.
    // A zero forward gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Raw components scaled to unit length; all zeros give the identity.
    static Quat normalize(Quat q);
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static Quat slerp(Quat a, Quat b, float t);
    static Quat lerp(Quat a, Quat b, float t);
    // Turns from `from` towards `to` by at most maxDegrees, landing on `to` exactly.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    static Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);

    Quat normalized() const { return normalize(*this); }
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;

    // Inline: world poses and bone placement multiply turns millions of times a minute.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    bool operator==(const Quat&) const = default;
};

}  // namespace qv

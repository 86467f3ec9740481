/*
 * Small float vectors used as plain values: the operators and helpers return new vectors, and the
 * compound assignments change their object by way of those operators. Lengths come from magnitude,
 * which normalized, distance and clampMagnitude share, while sqrMagnitude leaves out the square
 * root. Components start at zero, so an empty initialiser is the zero vector.
 */
#pragma once
#include <cmath>

namespace qv {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact, component by component: rounding differences count, -0 equals +0 and a NaN equals
    // nothing.
    constexpr bool operator==(const Vec2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A vector shorter than 1e-5 normalises to zero, so callers never divide by nothing.
    Vec2 normalized() const {
        float m = magnitude();
        // A NaN length fails this test too and gives zero.
        return m > 1e-5f ? *this / m : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    // Shortens v to maxLength and keeps its direction: (3, 4) limited to 2.5 is scaled by 0.5 to
    // (1.5, 2). The m > 0 test stops a zero vector from dividing by zero when maxLength is
    // negative.
    static Vec2 clampMagnitude(Vec2 v, float maxLength) {
        float m = v.magnitude();
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

// Left-handed, y up, +z forward: the engine's world convention.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    Vec3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Cheaper than magnitude for comparisons, but the limit must be squared as well: a length of
    // 1e-3 is tested against 1e-6.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector shorter than 1e-5 normalises to zero.
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. The order sets the sign: up x
    // forward is right, forward x up is left, and Quat::lookRotation relies on the first.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // Fraction clamped to [0, 1].
    static Vec3 lerp(Vec3 a, Vec3 b, float t);
    // A t outside [0, 1] goes past the ends; at t = 1 rounding may leave the result slightly off
    // b.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves at most maxDelta towards target and lands on it exactly.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
    static Vec3 clampMagnitude(Vec3 v, float maxLength);
    static Vec3 project(Vec3 v, Vec3 onNormal);
    // What is left of v once its part along planeNormal is removed; a near-zero normal leaves v
    // unchanged.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float angle(Vec3 a, Vec3 b);
    // Picks per component, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
    // 0).
    static constexpr Vec3 min(Vec3 a, Vec3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 max(Vec3 a, Vec3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace qv

#pragma once
#include <cmath>

// Float helpers with the edge behaviour the game depends on.
namespace qv::mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
// The fraction t is clamped to [0, 1].
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// 0 when a == b (no division by zero); the result is clamped to [0, 1].
constexpr float inverseLerp(float a, float b, float v) {
    return a != b ? clamp01((v - a) / (b - a)) : 0.0f;
}
// Moves at most maxDelta towards target, landing on it exactly; a negative maxDelta moves away.
constexpr float moveTowards(float current, float target, float maxDelta) {
    float d = target - current;
    if ((d < 0 ? -d : d) <= maxDelta) return target;
    return current + (d > 0 ? maxDelta : -maxDelta);
}
// 1 for zero and positive values, -1 for negative ones (never 0).
constexpr float sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
constexpr float abs(float v) {
    return v < 0 ? -v : v;
}
constexpr float min(float a, float b) {
    return a < b ? a : b;
}
constexpr float max(float a, float b) {
    return a > b ? a : b;
}
// Halves round to the even neighbour: roundToInt(2.5) == 2, roundToInt(3.5) == 4.
int roundToInt(float v);
float round(float v);
inline int floorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int ceilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
// True when a and b differ by less than a relative tolerance.
bool approximately(float a, float b);
// Wraps t into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float smoothStep(float from, float to, float t);
// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace qv::mathf

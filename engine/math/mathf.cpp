/*
 * Wraps, blends and eases floats and angles in degrees. The angle functions go through deltaAngle
 * and repeat, so they take the short way round. Only smoothDamp carries state between calls, in
 * the caller's velocity.
 */
#include "engine/math/mathf.h"

#include <algorithm>

namespace qv::mathf {

int roundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}

float round(float v) {
    return std::nearbyint(v);
}

bool approximately(float a, float b) {
    // The Epsilon * 8 floor lets 0 match 0, where the relative part is 0 and the strict < would
    // fail.
    return abs(b - a) < max(1e-6f * max(abs(a), abs(b)), Epsilon * 8);
}

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // Rounding can push the remainder just outside the range, hence the clamp.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2);
    return length - abs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d rather than target: from 350 to 10 by 5 gives 355, and a result may pass
    // 360.
    return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float expo = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * expo;
    float output = target + (change + temp) * expo;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // output now equals originalTo, so velocity becomes 0; the floor on deltaTime avoids 0 /
        // 0.
        velocity = (output - originalTo) / std::max(deltaTime, 1e-6f);
    }
    return output;
}

}  // namespace qv::mathf

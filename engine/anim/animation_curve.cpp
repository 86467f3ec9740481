/*
 * Evaluates a keyed curve at a given time by finding the segment that contains it and blending its
 * two keys with their slopes.
 */
#include "engine/anim/animation_curve.h"

#include "engine/core/reflection.h"

namespace qv {

void Keyframe::describe(TypeBuilder<Keyframe>& t) {
    t.field("time", &Keyframe::time)
        .field("value", &Keyframe::value)
        .field("inTangent", &Keyframe::inTangent)
        .field("outTangent", &Keyframe::outTangent);
}

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        // Reaching here means a.time <= time < b.time, so the span is positive.
        if (time >= b.time) continue;
        const float span = b.time - a.time;
        const float s = (time - a.time) / span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        // The slopes are per unit of time while s runs from 0 to 1, so they are scaled by the
        // span. Keys (0, 0) and (2, 4) with flat tangents give 2 at time 1, as both value weights
        // are 0.5.
        return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
               (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
    }
    // Reached at or after the last key's time.
    return keys.back().value;
}

void AnimationCurve::describe(TypeBuilder<AnimationCurve>& t) {
    t.field("keys", &AnimationCurve::keys);
}

}  // namespace qv

#pragma once
#include <vector>

namespace qv {

template <class T>
class TypeBuilder;

// One point of a curve, with the slopes of the curve just before and just after it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    static void describe(TypeBuilder<Keyframe>& t);
};

// A value over time, authored as keys in time order and read with cubic Hermite blending
// between them. Before the first key and after the last the end values hold; an empty curve
// reads 0.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    float evaluate(float time) const;
    static void describe(TypeBuilder<AnimationCurve>& t);
};

}  // namespace qv

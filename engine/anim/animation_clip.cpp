/*
 * Checks authored clips and samples them at a moment in time. Pose sampling finds the two keys
 * around the moment and a weight between them, and leaves the blending to PoseBlend. Root motion
 * is interpolated here, within one pass or accumulated over many. The searches rely on keys being
 * in time order, which validation checks.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/math/mathf.h"

namespace qv {

Value AnimationEvent::value() const {
    switch (argument) {
        case EventArgument::Int:
            return Value(intParameter);
        case EventArgument::Float:
            return Value(floatParameter);
        case EventArgument::String:
            return Value(stringParameter);
        case EventArgument::None:
            break;
    }
    // An event without an argument ends here and yields an empty Value.
    return Value();
}

void AnimationEvent::describe(TypeBuilder<AnimationEvent>& t) {
    t.field("time", &AnimationEvent::time)
        .field("functionName", &AnimationEvent::functionName)
        .field("argument", &AnimationEvent::argument)
        .field("intParameter", &AnimationEvent::intParameter)
        .field("floatParameter", &AnimationEvent::floatParameter)
        .field("stringParameter", &AnimationEvent::stringParameter);
}

void RootMotionKey::describe(TypeBuilder<RootMotionKey>& t) {
    t.field("time", &RootMotionKey::time).field("position", &RootMotionKey::position);
}

// Collects every problem instead of stopping at the first, so an author sees them all in one go.
std::vector<std::string> AnimationClip::validate() const {
    std::vector<std::string> errors;
    std::string where = "clip '" + name + "'";
    // Written as a negation so that a NaN length is reported too.
    if (!(length > 0)) errors.push_back(where + ": length must be above 0");
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        std::string at = where + " event " + std::to_string(i);
        if (e.functionName.empty()) errors.push_back(at + ": functionName is empty");
        if (e.time < 0 || e.time > length)
            errors.push_back(at + " ('" + e.functionName + "'): time " + std::to_string(e.time) +
                             " lies outside 0.." + std::to_string(length));
    }
    // Shared by both key lists. Equal neighbouring times pass; only a step backwards is an error.
    // Events get no order check, because the animator sorts those that are due.
    auto checkKeys = [&](const auto& keys, const char* what) {
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + " " + what + " key " + std::to_string(i);
            if (keys[i].time < 0 || keys[i].time > length)
                errors.push_back(at + ": time " + std::to_string(keys[i].time) +
                                 " lies outside 0.." + std::to_string(length));
            if (i > 0 && keys[i].time < keys[i - 1].time)
                errors.push_back(at + ": keys must be in time order");
        }
    };
    checkKeys(rootMotion, "rootMotion");
    checkKeys(poses, "pose");
    return errors;
}

KeyBlend AnimationClip::keysAt(float t, bool looping) const {
    if (poses.empty()) return {};
    if (poses.size() == 1) return {&poses.front()};
    if (looping && length > 0) {
        t = mathf::repeat(t, length);
        const PoseKey& last = poses.back();
        const PoseKey& first = poses.front();
        // Between the last key and the first key of the next pass.
        if (t >= last.time || t < first.time) {
            // With length 2 and keys from 0.5 to 1.5, the gap across the seam is 0.5 + 2 - 1.5 =
            // 1. Time 1.75 lies 0.25 into it, and time 0.25 lies 0.25 + 2 - 1.5 = 0.75 into it.
            float span = first.time + length - last.time;
            float into = t >= last.time ? t - last.time : t + length - last.time;
            return {&last, &first, span > 0 ? into / span : 0};
        }
    }
    if (t <= poses.front().time) return {&poses.front()};
    if (t >= poses.back().time) return {&poses.back()};
    // Finds the first key later than t. The two returns above guarantee that it exists and has a
    // key before it, so both dereferences below are valid.
    auto next = std::upper_bound(poses.begin(), poses.end(), t,
                                 [](float v, const PoseKey& k) { return v < k.time; });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    float span = b.time - a.time;
    return {&a, &b, span > 0 ? (t - a.time) / span : 1};
}

Pose AnimationClip::samplePose(float t, bool looping) const {
    return PoseBlend{keysAt(t, looping)}.pose();
}

Vec3 AnimationClip::rootPosition(float t) const {
    if (rootMotion.empty()) return {};
    t = mathf::clamp(t, 0.0f, length);
    if (t <= rootMotion.front().time) return rootMotion.front().position;
    if (t >= rootMotion.back().time) return rootMotion.back().position;
    auto next = std::upper_bound(rootMotion.begin(), rootMotion.end(), t,
                                 [](float v, const RootMotionKey& k) { return v < k.time; });
    const RootMotionKey& b = *next;
    const RootMotionKey& a = *(next - 1);
    float span = b.time - a.time;
    // Straight-line blend between the neighbouring keys; at times outside the keys the end
    // positions were already returned above.
    return Vec3::lerp(a.position, b.position, span > 0 ? (t - a.time) / span : 1);
}

Vec3 AnimationClip::rootPositionPlayed(double t, bool looping) const {
    if (rootMotion.empty()) return {};
    if (!looping || !(length > 0))
        return rootPosition(static_cast<float>(std::clamp(t, 0.0, std::max(0.0, double(length)))));
    // Kept within a float's range however long the state has played.
    double passes = std::clamp(std::floor(t / length), -1e30, 1e30);
    // The distance gained by one full pass. If a 2 second clip moves evenly from 0 to 3, then t =
    // 5 gives 2 passes, 6, plus the position at 1 second, 1.5, so 7.5. Negative t works as well,
    // since floor then counts passes backwards.
    Vec3 perPass = rootPosition(length) - rootPosition(0);
    return perPass * static_cast<float>(passes) +
           rootPosition(static_cast<float>(std::clamp(t - passes * length, 0.0, double(length))));
}

void AnimationClip::describe(TypeBuilder<AnimationClip>& t) {
    t.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("events", &AnimationClip::events)
        .field("rootMotion", &AnimationClip::rootMotion)
        .field("poses", &AnimationClip::poses);
}

}  // namespace qv

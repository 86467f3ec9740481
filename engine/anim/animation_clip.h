#pragma once
#include <string>
#include <vector>

#include "engine/anim/humanoid_pose.h"
#include "engine/core/value.h"
#include "engine/math/vec.h"

namespace qv {

// Which of an event's parameters is passed to the receiver.
enum class EventArgument { None, Int, Float, String };

// A method called by name on the animator's object when the clip passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    EventArgument argument = EventArgument::None;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;

    Value value() const;
    static void describe(TypeBuilder<AnimationEvent>& t);
};

// Offset of the model from where the clip started, at a clip time.
struct RootMotionKey {
    float time = 0;
    Vec3 position;
    static void describe(TypeBuilder<RootMotionKey>& t);
};

// An authored animation: length, loop flag, events, optional root motion, and the keyframed
// pose of the fighter figure. Pose and root-motion keys are in time order; events may be in
// any order.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<RootMotionKey> rootMotion;
    std::vector<PoseKey> poses;

    // Problems that make the clip unusable, each naming the clip and the entry.
    std::vector<std::string> validate() const;

    // The pose at clip time t: looping clips wrap t and blend from the last key back to the
    // first; other clips hold the first and last keys. No keys: the rest pose. The second
    // form plays the clip as looping or not whatever its own flag says (a state's override).
    Pose samplePose(float t) const { return samplePose(t, loop); }
    Pose samplePose(float t, bool looping) const;
    // The same moment, to be read one bone at a time; it points into this clip's keys.
    KeyBlend keysAt(float t, bool looping) const;
    // Root offset at clip time t within one pass (t clamped to [0, length]).
    Vec3 rootPosition(float t) const;
    // Root offset after `t` seconds of playing from the start: looping, each pass carries on
    // from where the previous one ended; otherwise it holds at the end.
    Vec3 rootPositionPlayed(double t, bool looping) const;

    static void describe(TypeBuilder<AnimationClip>& t);
};

}  // namespace qv

#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/humanoid_pose.h"
#include "engine/core/behaviour.h"

namespace qv {

class StateMachineBehaviour;

// What the animator is playing now.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // passes played; above 1 once a clip that does not loop has ended
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;           // the state's speed
    bool loop = false;
    bool isName(std::string_view stateName) const { return name == stateName; }
};

// Plays an animator controller on its object: parameters, transitions, state behaviours,
// clip events (sent as messages to this object) and root motion (into this object's local
// position while applyRootMotion is on). Advanced by the AnimatorSystem after the frame's
// timed calls and routines.
class Animator : public Behaviour {
  public:
    ControllerRef controller;
    bool applyRootMotion = false;
    float speed = 1;

    // Swapping the controller starts it afresh: parameters at their defaults, the default
    // state entered on the next advance. The old state gets no exit call.
    const ControllerRef& runtimeAnimatorController() const { return controller; }
    void setRuntimeAnimatorController(const ControllerRef& next);
    // True when a controller is bound and has states.
    bool hasController();

    // Parameters by name. An unknown name or a wrong kind is a warning (once per name) and
    // changes nothing. A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    void setInteger(std::string_view name, int value);
    bool getBool(std::string_view name);  // triggers read as set or not
    float getFloat(std::string_view name);
    int getInteger(std::string_view name);
    bool hasParameter(std::string_view name);

    // The same by id, for parameters the game writes often: the name is looked up once per
    // controller bound. Warnings as by name.
    AnimatorParameterId parameterId(std::string_view name);
    void setTrigger(AnimatorParameterId id);
    void setBool(AnimatorParameterId id, bool value);
    void setFloat(AnimatorParameterId id, float value);
    bool getBool(AnimatorParameterId id);

    // Jumps to the named state at once (exit and enter behaviours run).
    void play(std::string_view stateName, float normalizedTime = 0);
    AnimatorStateInfo currentStateInfo();
    bool isInState(std::string_view stateName) { return currentStateInfo().isName(stateName); }

    // For drawing: the clip playing, its time within the pass, and the pose including any
    // cross-fade from the previous state.
    const AnimationClip* currentClip();
    float currentClipTime();
    Pose pose();
    // The same pose to be read one bone at a time; it holds until the animator next steps.
    PoseBlend poseBlend();

    // One step of `dt` game seconds (before this animator's and the state's speed).
    void advance(float dt);

    void awake() override;
    static void describe(TypeBuilder<Animator>& t);

  private:
    struct Binding;
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Fade {
        std::shared_ptr<const AnimationClip> clip;
        bool loop = false;
        double time = 0;
        float elapsed = 0;
        float duration = 0;
    };

    bool ensureBound();
    void bind();
    Param* param(std::string_view name, AnimatorParameterType type, bool anyFlag = false);
    Param* param(AnimatorParameterId id, AnimatorParameterType type, bool anyFlag = false);
    void writeFloat(Param* p, float value);
    void warnOnce(const std::string& key, const std::string& line);
    void enterPending();
    bool tryTransition();
    bool conditionsHold(size_t transition) const;
    // After a parameter's value is written: its transitions' conditions looked at again.
    void changed(const Param& p);
    void writeFlag(Param& p, bool value);  // a bool or trigger
    void setHolds(size_t transition, bool holds);
    bool exitTimeReached(float exitTime) const;
    void switchTo(int state, float normalizedTime, float fadeSeconds);
    void step(float dt);
    void fireEvents(const AnimationClip& clip, double from, double to, bool loop);
    float stateLength() const;
    bool stateLoops() const;

    std::shared_ptr<Binding> binding_;
    std::string boundName_;  // the controller name bound (or tried)
    bool bindTried_ = false;
    std::vector<Param> params_;
    std::vector<int> paramById_;  // per parameter id: index into params_, -1 none, -2 not looked up
    std::vector<unsigned char> holds_;  // per transition of the binding: its conditions hold
    std::vector<int> holding_;          // per group of transitions: how many of them hold
    int state_ = -1;
    bool entered_ = false;  // the current state's enter behaviours have run
    double stateTime_ = 0;  // seconds played in the current state, at its speed
    double lastFrom_ = 0;   // normalised time range of the last step, for exit times
    double lastTo_ = 0;
    unsigned stateSerial_ = 0;  // changes on every state switch
    Fade fade_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace qv

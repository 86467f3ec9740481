/*
 * Puts animation content together in memory and plays it in a small runtime. A test adds clips and
 * controllers to the AnimatorSystem, then calls makeModel, which builds an object with an Animator
 * and an EventReceiver and names the controller to play. Ticks of rt advance the state and call
 * the receiver's methods by name. The receiver writes down each call with the state time, and from
 * that list the tests check order, number and timing.
 */
#pragma once
// Clips, controllers and an event receiver built in code for the animator tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

namespace animtest {

using namespace qv;

// One event as the receiver saw it: name, argument, and the state time right after the
// step that fired it.
struct Heard {
    std::string name;
    std::string argument;
    float stateTime = 0;
};

// Sits on the animated object and writes down every event that reaches it.
class EventReceiver : public Behaviour {
  public:
    // In the order of the calls, with nothing removed, so a test can compare the whole sequence.
    std::vector<Heard> heard;

    void Check4Hit() { note("Check4Hit", ""); }
    void Ready() { note("Ready", ""); }
    void PlaySFX(std::string sfx) { note("PlaySFX", sfx); }
    // std::to_string writes six decimals, so an intensity of 0.5 is noted as "0.500000", whereas
    // Step(1) is noted as "1".
    void CamShake(float intensity) { note("CamShake", std::to_string(intensity)); }
    void Step(int foot) { note("Step", std::to_string(foot)); }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard)
            n += h.name == name;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& h : heard)
            out.push_back(h.name);
        return out;
    }

    // Events and messages find a handler by the name given here, not by its C++ name. One that is
    // not listed cannot be reached from a clip.
    static void describe(TypeBuilder<EventReceiver>& t) {
        t.base<Behaviour>();
        t.method("Check4Hit", &EventReceiver::Check4Hit)
            .method("Ready", &EventReceiver::Ready)
            .method("PlaySFX", &EventReceiver::PlaySFX)
            .method("CamShake", &EventReceiver::CamShake)
            .method("Step", &EventReceiver::Step);
    }

  private:
    // Needs an Animator on the same object. The normalized time is a share of the clip, so it is
    // multiplied by the length to get seconds: 0.6 of a 0.5 s clip is noted as 0.3.
    void note(const std::string& name, const std::string& argument) {
        auto* a = getComponent<Animator>();
        auto info = a->currentStateInfo();
        heard.push_back({name, argument, info.normalizedTime * info.length});
    }
};

// Leaves the kind of argument at its default. A test that passes a value sets both argument and
// the matching parameter field, as for "PlaySFX" and "Step".
inline AnimationEvent event(float time, std::string fn) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(fn);
    return e;
}

// Keeps the events in the order given and does not sort them by time.
inline AnimationClip clip(std::string name, float length, bool loop,
                          std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

inline AnimatorParameter parameter(std::string name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// Holds only the name of the clip, so a clip of that name has to be added to the AnimatorSystem as
// well.
inline AnimatorState state(std::string name, std::string clipName) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip.name = std::move(clipName);
    return s;
}

inline AnimatorTransition transition(std::string from, std::string to,
                                     std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    return t;
}

// The exit time is a share of the clip and not seconds: 1 is its end, and 0.5 of a 0.8 s clip is
// 0.4 s.
inline AnimatorTransition afterExitTime(std::string from, std::string to, float exitTime = 1) {
    AnimatorTransition t = transition(std::move(from), std::move(to));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// The defaults suit triggers and bools. The threshold matters to the modes that compare a number.
inline AnimatorCondition when(std::string param, ConditionMode mode = ConditionMode::If,
                              float threshold = 0) {
    return {std::move(param), mode, threshold};
}

using qvtest::LogCapture;

// A runtime with an animated model under a unit root, the receiver on the model.
class AnimatorTest : public ::testing::Test {
  protected:
    // Registers the types before a test creates components of them. A derived fixture calls this
    // first and then adds its own content.
    void SetUp() override {
        registerAnimTypes();
        types().addComponent<EventReceiver>("EventReceiver");
    }

    // May be called more than once in a test. The members then point to the newest model, so a
    // test that still needs an earlier one has to keep its own pointers.
    Animator* makeModel(const std::string& controllerName) {
        root = rt.createObject("unit");
        model = rt.createObject("model", root->transform());
        receiver = model->addComponent<EventReceiver>();
        animator = model->addComponent<Animator>();
        animator->controller.name = controllerName;
        return animator;
    }
    AnimatorSystem& assets() { return AnimatorSystem::of(rt); }

    // The length of a plain tick(), used to work out how far a state must have come.
    static constexpr float kFrame = 1.0f / 60.0f;
    Runtime rt;
    // The runtime owns these objects. The pointers do not notice when one is destroyed, so a test
    // that destroys the model watches it through a Ref.
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    EventReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

}  // namespace animtest

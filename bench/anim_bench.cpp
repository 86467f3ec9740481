// Cost of advancing a crowd of fighter animators by one frame: transitions checked, clips
// stepped, footstep events delivered as messages.
#include <benchmark/benchmark.h>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

namespace {

using namespace qv;

class Footsteps : public Behaviour {
  public:
    int steps = 0;
    void Step() { ++steps; }
    static void describe(TypeBuilder<Footsteps>& t) {
        t.base<Behaviour>();
        // The clip's events reach Step through this string, so it must equal the functionName set
        // in walkClip().
        t.method("Step", &Footsteps::Step);
    }
};

// A 0.8 s loop with poses at 0, 0.2, 0.4 and 0.6 s; odd keys put the left leg at 25 and the right
// at -25, even keys the reverse. The two events lie 0.4 s apart, half a loop, so footsteps stay
// evenly spaced across the wrap.
AnimationClip walkClip() {
    AnimationClip c;
    c.name = "walk";
    c.length = 0.8f;
    c.loop = true;
    for (float t : {0.1f, 0.5f}) {
        AnimationEvent e;
        e.time = t;
        e.functionName = "Step";
        c.events.push_back(e);
    }
    for (int i = 0; i < 4; ++i) {
        PoseKey k;
        k.time = 0.2f * static_cast<float>(i);
        k.upperLegL = {i % 2 ? 25.0f : -25.0f, 0, 0};
        k.upperLegR = {i % 2 ? -25.0f : 25.0f, 0, 0};
        c.poses.push_back(k);
    }
    return c;
}

AnimatorController fighterController() {
    AnimatorController c;
    c.name = "fighter";
    for (const char* trigger : {"Punch", "Kick", "Hit1", "Hit2", "Death"}) {
        AnimatorParameter p;
        p.name = trigger;
        p.type = AnimatorParameterType::Trigger;
        c.parameters.push_back(p);
    }
    c.parameters.push_back({"MovementSpeed", AnimatorParameterType::Float, 1, 0, false});
    AnimatorState walk;
    walk.name = "Walk";
    walk.clip.name = "walk";
    // Copied after the clip name is set, so Idle refers to the same "walk" clip and one registered
    // clip serves both states.
    AnimatorState idle = walk;
    idle.name = "Idle";
    c.states = {walk, idle};
    // Any-state transitions that never fire in the benchmark, checked every frame.
    for (const char* trigger : {"Punch", "Kick", "Hit1", "Hit2", "Death"}) {
        AnimatorTransition t;
        t.from = std::string(AnimatorTransition::kAnyState);
        t.to = "Idle";
        t.conditions = {{trigger, ConditionMode::If, 0}};
        c.transitions.push_back(t);
    }
    AnimatorTransition stop;
    stop.from = "Walk";
    stop.to = "Idle";
    // The benchmark doesn't set MovementSpeed later, so whether this holds depends on the value
    // given with the parameter.
    stop.conditions = {{"MovementSpeed", ConditionMode::Less, 0.1f}};
    c.transitions.push_back(stop);
    return c;
}

void BM_AnimatorsAdvanceOneFrame(benchmark::State& state) {
    registerAnimTypes();
    types().addComponent<Footsteps>("Footsteps");
    Runtime rt;
    AnimatorSystem& animators = AnimatorSystem::of(rt);
    animators.addClip(walkClip());
    animators.addController(fighterController());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* go = rt.createObject("enemy");
        go->addComponent<Footsteps>();
        go->addComponent<Animator>()->controller.name = "fighter";
    }
    animators.animate(1.0f / 60.0f);  // binds every controller
    // One step is 1/60 s, so the 0.8 s clip spans about 48 iterations, and an animator's two
    // events fall in just two of them.
    for (auto _ : state)
        animators.animate(1.0f / 60.0f);
    state.counters["animators"] = count;
    // kIsRate divides animator steps by elapsed time and kInvert turns that into seconds per step:
    // 1000 iterations of 200 animators in 0.1 s give 0.1 / 200000, or 500 ns.
    state.counters["ns_per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorsAdvanceOneFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

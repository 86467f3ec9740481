// One whole frame written down as it happens: the order of its steps is the engine's contract
// with every component, so a swap of two steps must fail here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;

namespace {

std::vector<std::string> journal;

// Notes every callback of the frame, and starts the routines and the timed call it is asked for.
class FrameProbe : public Behaviour {
  public:
    Ref<GameObject> victim;

    void start() override { journal.push_back("start"); }
    void fixedUpdate() override { journal.push_back("fixedUpdate"); }
    void onTriggerEnter(Collider&) override { journal.push_back("trigger enter"); }
    void update() override {
        journal.push_back("update");
        runtime().destroy(victim.get());
    }
    void lateUpdate() override { journal.push_back("lateUpdate"); }
    void Ready() { journal.push_back("timed call"); }
    void Step() { journal.push_back("animation event"); }

    Routine waitFor(RoutineWait::Kind kind, std::string label) {
        switch (kind) {
            case RoutineWait::Kind::PhysicsStep:
                co_await nextPhysicsStep();
                break;
            case RoutineWait::Kind::EndOfFrame:
                co_await endOfFrame();
                break;
            default:
                co_await nextFrame();
        }
        journal.push_back(label);
    }

    static void describe(TypeBuilder<FrameProbe>& t) {
        t.base<Behaviour>();
        t.method("Ready", &FrameProbe::Ready).method("Step", &FrameProbe::Step);
    }
};

class Victim : public Component {
  public:
    void onDestroy() override { journal.push_back("destroy"); }
    static void describe(TypeBuilder<Victim>&) {}
};

class PressProbe : public Behaviour, public IPointerDownHandler {
  public:
    void onPointerDown(PointerEventData&) override { journal.push_back("pointer down"); }
    static void describe(TypeBuilder<PressProbe>& t) { t.base<Behaviour>(); }
};

TEST(FrameOrderTest, OneFrameRunsItsStepsInTheDeclaredOrder) {
    registerPhysicsTypes();
    registerUiTypes();
    registerAnimTypes();
    types().addComponent<FrameProbe>("FrameProbe");
    types().addComponent<Victim>("Victim");
    types().addComponent<PressProbe>("PressProbe");
    journal.clear();
    Runtime rt;
    // Made in the reverse of the frame's order: the declared order decides, not creation.
    AnimatorSystem& animators = AnimatorSystem::of(rt);
    PhysicsWorld::of(rt);
    UiSystem::of(rt);
    Input& input = Input::of(rt);

    Canvas* canvas = test::makeCanvas(rt);
    rt.createObject("EventSystem")->addComponent<EventSystem>();
    test::makeImage(rt, canvas->transform(), "Button", {100, 100}, {100, 100})
        ->addComponent<PressProbe>();

    AnimationClip clip;
    clip.name = "walk";
    clip.length = 1;
    clip.loop = true;
    AnimationEvent step;
    step.time = 0.01f;
    step.functionName = "Step";
    clip.events = {step};
    animators.addClip(clip);
    AnimatorController controller;
    controller.name = "walker";
    AnimatorState walking;
    walking.name = "Walk";
    walking.clip.name = "walk";
    controller.states = {walking};
    animators.addController(controller);

    BoxCollider* zone = rt.createObject("Zone")->addComponent<BoxCollider>();
    zone->size = {4, 4, 4};
    zone->isTrigger = true;
    GameObject* unit = rt.createObject("Unit");
    Rigidbody* body = unit->addComponent<Rigidbody>();
    body->useGravity = false;
    unit->addComponent<SphereCollider>();
    unit->addComponent<Animator>()->controller.name = "walker";
    auto* probe = unit->addComponent<FrameProbe>();
    GameObject* victim = rt.createObject("Victim");
    victim->addComponent<Victim>();
    probe->victim = victim;

    probe->startCoroutine(probe->waitFor(RoutineWait::Kind::PhysicsStep, "routine: physics step"));
    probe->startCoroutine(probe->waitFor(RoutineWait::Kind::NextFrame, "routine: next frame"));
    probe->startCoroutine(probe->waitFor(RoutineWait::Kind::EndOfFrame, "routine: end of frame"));
    probe->invoke("Ready", 0);
    input.touchDown(0, {150, 150});

    // One frame that owes exactly one physics step.
    rt.tick(0.02f, [] { journal.push_back("draw"); });

    const std::vector<std::string> expected = {
        "pointer down",           // 1. input latched, then delivered to the widgets
        "start",                  // 2. a physics step: start, fixedUpdate, the world's contacts,
        "fixedUpdate",            //    routines waiting for the step
        "trigger enter",          //
        "routine: physics step",  //
        "update",                 // 3. update
        "timed call",             // 4. timed calls, then routines waiting a frame
        "routine: next frame",    //
        "animation event",        // 5. animators
        "lateUpdate",             // 6. late update
        "destroy",                // 7. destructions
        "draw",                   // 8. the front end draws
        "routine: end of frame",  // 9. end of frame
    };
    EXPECT_EQ(journal, expected);
}

}  // namespace

// Clip events: each fires once per pass at its time, whatever the frame length or time scale.
#include "tests/anim/anim_fixture.h"

using namespace animtest;

namespace {

// A fighter with a looping idle and a 0.5 s punch that a trigger starts. The last event lies
// exactly at the end of the punch, where the transition back to Idle is also due, so the tests
// cover both falling in the same step.
class AnimatorEventsTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        AnimationEvent sfx = event(0.25f, "PlaySFX");
        sfx.argument = EventArgument::String;
        sfx.stringParameter = "punch";
        // Listed out of order on purpose: firing follows time, not the list.
        assets().addClip(
            clip("punch", 0.5f, false, {event(0.5f, "Ready"), event(0.1f, "Check4Hit"), sfx}));
        assets().addClip(clip("idle", 1.0f, true));
        AnimatorController c;
        c.name = "fighter";
        c.parameters = {parameter("Punch", AnimatorParameterType::Trigger)};
        c.states = {state("Idle", "idle"), state("Punch", "punch")};
        c.transitions = {transition("Idle", "Punch", {when("Punch")}),
                         afterExitTime("Punch", "Idle")};
        assets().addController(c);
        // Comes last, so that the clips and the controller it names are already there.
        makeModel("fighter");
    }

    // Each event was heard once, in the step that carried the state past its time.
    void expectPunchEventsOnce(float stepLength) {
        // Asserted, so that the three entries read by index below are sure to exist.
        ASSERT_EQ(receiver->names(), (std::vector<std::string>{"Check4Hit", "PlaySFX", "Ready"}));
        const float times[] = {0.1f, 0.25f, 0.5f};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(receiver->heard[i].stateTime, times[i]) << receiver->heard[i].name;
            // The step is measured in clip time. At 1/60 s the event at 0.25 must be noted before
            // about 0.2668, the extra 1e-4 being room for rounding.
            EXPECT_LT(receiver->heard[i].stateTime, times[i] + stepLength + 1e-4f)
                << receiver->heard[i].name;
        }
        EXPECT_EQ(receiver->heard[1].argument, "punch");
    }
};

TEST_F(AnimatorEventsTest, TriggerStartsTheClipAndEachEventFiresOnceAtItsTime) {
    rt.run(10);
    EXPECT_TRUE(animator->currentStateInfo().isName("Idle"));
    EXPECT_TRUE(receiver->heard.empty());

    animator->setTrigger("Punch");
    rt.tick();
    EXPECT_TRUE(animator->currentStateInfo().isName("Punch"));
    EXPECT_FALSE(animator->getBool("Punch")) << "the transition consumed the trigger";

    // 120 frames are 2 s, well past the 0.5 s clip, so an event fired a second time would show up
    // in the list.
    rt.run(120);
    expectPunchEventsOnce(kFrame);
    EXPECT_TRUE(animator->currentStateInfo().isName("Idle")) << "left after the exit time";
}

TEST_F(AnimatorEventsTest, OneLongFrameFiresEveryEventItPassesInTimeOrder) {
    animator->setTrigger("Punch");
    // One tick takes the transition and also advances the new state by the full 0.3 s. It passes
    // 0.1 and 0.25, and both events are noted at 0.3, the time after the step.
    rt.tick(0.3f);
    ASSERT_EQ(receiver->names(), (std::vector<std::string>{"Check4Hit", "PlaySFX"}));
    EXPECT_FLOAT_EQ(receiver->heard[0].stateTime, 0.3f);
    EXPECT_FLOAT_EQ(receiver->heard[1].stateTime, 0.3f);
    // Takes the state from 0.3 to 0.6, past the event at 0.5.
    rt.tick(0.3f);
    EXPECT_EQ(receiver->count("Ready"), 1) << "the end of the clip is passed in the next frame";
    // Another second of frames must add nothing to the three events already heard.
    rt.run(60);
    EXPECT_EQ(receiver->heard.size(), 3u);
}

TEST_F(AnimatorEventsTest, SlowMotionFiresEachEventOnceAtItsClipTime) {
    rt.setTimeScale(0.2f);
    animator->setTrigger("Punch");
    rt.run(25);
    EXPECT_EQ(receiver->count("Check4Hit"), 0) << "25 frames are 0.083 s of clip";
    // 225 frames in all, each 1/300 s of clip, make 0.75 s, so the end of the punch has been
    // passed.
    rt.run(200);
    // A frame moves the clip by only a fifth of its length here, so the window allowed for each
    // event shrinks with it.
    expectPunchEventsOnce(kFrame * 0.2f);
}

TEST_F(AnimatorEventsTest, TimeScaleZeroHoldsTheClip) {
    animator->setTrigger("Punch");
    rt.tick();
    rt.setTimeScale(0);
    rt.run(100);
    EXPECT_EQ(receiver->names(), (std::vector<std::string>{}));
    // The clip is 0.5 s long, so this turns the share back into seconds. Just the one frame from
    // before the stop has been played.
    EXPECT_NEAR(animator->currentStateInfo().normalizedTime * 0.5f, kFrame, 1e-5f);
}

// Stopper and the receiver both have a Check4Hit, and the event reaches both. The one later in the
// same step must then be dropped.
TEST_F(AnimatorEventsTest, ReceiverThatDisablesTheAnimatorEndsTheFramesEvents) {
    class Stopper : public Behaviour {
      public:
        void Check4Hit() { getComponent<Animator>()->setEnabled(false); }
        static void describe(TypeBuilder<Stopper>& t) {
            t.base<Behaviour>();
            t.method("Check4Hit", &Stopper::Check4Hit);
        }
    };
    types().addComponent<Stopper>("Stopper");
    model->addComponent<Stopper>();
    animator->setTrigger("Punch");
    // The step passes the events at 0.1 and 0.25. The first disables the animator, so PlaySFX may
    // not follow.
    rt.tick(0.3f);
    EXPECT_EQ(receiver->names(), (std::vector<std::string>{"Check4Hit"}));
    // The animator stays disabled, so the rest of the clip is not caught up later.
    rt.run(60);
    EXPECT_EQ(receiver->names(), (std::vector<std::string>{"Check4Hit"}));
}

TEST_F(AnimatorEventsTest, ReceiverThatDestroysTheModelIsSafe) {
    class Destroyer : public Behaviour {
      public:
        // Destroys the object while the animator is still going through the events of this step,
        // with PlaySFX at 0.25 yet to come.
        void Check4Hit() { runtime().destroy(gameObject()); }
        static void describe(TypeBuilder<Destroyer>& t) {
            t.base<Behaviour>();
            t.method("Check4Hit", &Destroyer::Check4Hit);
        }
    };
    types().addComponent<Destroyer>("Destroyer");
    model->addComponent<Destroyer>();
    // Taken before the tick, because model itself cannot tell afterwards that the object has gone.
    Ref<GameObject> watched(model);
    animator->setTrigger("Punch");
    rt.tick(0.3f);
    EXPECT_FALSE(watched);
    // Some more frames with the model gone, to see that nothing still tries to advance its
    // animator.
    rt.run(5);
}

TEST_F(AnimatorEventsTest, EventWithoutReceiverIsALoggedError) {
    assets().addClip(clip("odd", 0.5f, false, {event(0.1f, "NoSuchReceiver")}));
    AnimatorController c;
    c.name = "odd";
    c.states = {state("Odd", "odd")};
    assets().addController(c);
    // Starts to collect before the frames run, so the error of the event is among its lines.
    LogCapture log;
    animator->setRuntimeAnimatorController({"odd"});
    // 10 frames are about 0.17 s, past the event at 0.1.
    rt.run(10);
    EXPECT_TRUE(log.has("NoSuchReceiver"));
}

// Looping clips: every event once per pass, also when one step spans more than a pass.
struct LoopCase {
    const char* label;
    float animatorSpeed;
    float frame;
    int frames;
    // How often each of the two events must fire: the whole passes of the 0.2 s clip in the time
    // played. Speed 3 for 4 frames of 0.1 s is 1.2 s, so 6.
    int expectedEach;
};

class AnimatorLoopEventsTest : public AnimatorTest,
                               public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AnimatorLoopEventsTest, EachEventOncePerPass) {
    const LoopCase& c = GetParam();
    AnimationEvent left = event(0.05f, "Step"), right = event(0.15f, "Step");
    left.argument = right.argument = EventArgument::Int;
    left.intParameter = 1;
    right.intParameter = 2;
    // Events at 0.05 and 0.15 split each pass, so a correct run alternates between foot 1 and foot
    // 2 without a break.
    assets().addClip(clip("walk", 0.2f, true, {left, right}));
    AnimatorController ctrl;
    ctrl.name = "walker";
    ctrl.states = {state("Walk", "walk")};
    assets().addController(ctrl);
    // Set before the first tick, so that all the frames run at the same speed.
    makeModel("walker")->speed = c.animatorSpeed;
    for (int i = 0; i < c.frames; ++i)
        rt.tick(c.frame);

    std::vector<std::string> feet;
    for (const auto& h : receiver->heard)
        feet.push_back(h.argument);
    ASSERT_EQ(static_cast<int>(feet.size()), 2 * c.expectedEach);
    // Even places hold the left foot. A pass that was skipped or fired out of order would break
    // the alternation even if the total were right.
    for (size_t i = 0; i < feet.size(); ++i)
        EXPECT_EQ(feet[i], i % 2 == 0 ? "1" : "2") << i;
}

// The first row ends at 1.0167 s, before the sixth pass reaches its first event at 1.05, so it
// counts 5. The last row ends right on the edge of a pass, where an event could easily be lost or
// fired twice.
INSTANTIATE_TEST_SUITE_P(
    Passes, AnimatorLoopEventsTest,
    ::testing::Values(LoopCase{"short frames", 1, 1.0f / 60.0f, 61, 5},        // 1.0167 s
                      LoopCase{"a pass and a half per frame", 3, 0.1f, 4, 6},  // 1.2 s
                      LoopCase{"frame ends on a pass", 1, 0.1f, 10, 5}),       // 1.0 s
    [](const auto& info) {
        // Test names cannot contain spaces, so "short frames" becomes "short_frames".
        std::string s = info.param.label;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

}  // namespace

namespace {

// A step spanning a huge number of passes (an animator speed or a time scale far beyond any
// sensible value) fires the events of a few passes, not of every one.
TEST_F(AnimatorTest, AHugeStepDoesBoundedWork) {
    struct Case {
        const char* label;
        float animatorSpeed;
        float timeScale;
    };
    for (const Case c : {Case{"animator speed 1e6", 1e6f, 1}, Case{"animator speed 1e30", 1e30f, 1},
                         Case{"time scale 1e30", 1, 1e30f}}) {
        SCOPED_TRACE(c.label);
        AnimationEvent left = event(0.05f, "Step"), right = event(0.15f, "Step");
        assets().addClip(clip("walk", 0.2f, true, {left, right}));
        AnimatorController ctrl;
        ctrl.name = "walker";
        ctrl.states = {state("Walk", "walk")};
        assets().addController(ctrl);
        // A new model for each case brings a new receiver with an empty list, so the events of the
        // cases do not add up.
        makeModel("walker")->speed = c.animatorSpeed;
        rt.setTimeScale(c.timeScale);
        const int frames = 5;
        for (int i = 0; i < frames; ++i)
            rt.tick(1.0f / 60);
        // Applies only to the case with 1e6. For a product of 1e30 the test does not ask that
        // events are heard, just that there are not too many.
        if (c.animatorSpeed * c.timeScale < 1e7f) {
            EXPECT_GT(receiver->heard.size(), 0u);
        }
        // Five frames, two events and at most four passes a frame allow 40. At speed 1e6 one frame
        // covers about 83,000 passes of 0.2 s, so firing them all would go far beyond that.
        EXPECT_LE(receiver->heard.size(), static_cast<size_t>(frames * 2 * 4));
        rt.setTimeScale(1);
    }
}

}  // namespace

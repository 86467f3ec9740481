/*
 * Checks how a Runtime turns ticks into updates, physics steps and timed calls, using a component
 * that only counts its callbacks. Each test gets a fresh Runtime with one Counter, advances it by
 * whole frames of 1/60 s or by one long tick, and compares the counts with the clocks. The last
 * test is separate and covers the seeded random generator.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"

using namespace qv;

namespace {

class Counter : public Behaviour {
  public:
    int updates = 0, fixed = 0, readies = 0, repeats = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixed; }
    void Ready() { ++readies; }
    void Repeat() { ++repeats; }
    static void describe(TypeBuilder<Counter>& t) {
        t.base<Behaviour>();
        // Timed calls find their method by name, so both must be listed here to be reachable
        // through invoke.
        t.method("Ready", &Counter::Ready).method("Repeat", &Counter::Repeat);
    }
};

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        types().addComponent<Counter>("Counter");
        counter = rt.createObject("c")->addComponent<Counter>();
    }
    Runtime rt;
    Counter* counter = nullptr;
};

TEST_F(FrameTest, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
    // 50 steps in one second mean a step of 0.02 s. At scale 0.2 the next 60 frames give 0.2 s of
    // game time, so 10 more steps and 60 in all.
    rt.run(60);  // one real second
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_NEAR(rt.time().time, 1.0, 1e-4);

    rt.setTimeScale(0.2f);
    rt.run(60);
    EXPECT_EQ(counter->fixed, 60);
    EXPECT_NEAR(rt.time().time, 1.2, 1e-4);

    rt.setTimeScale(0);
    rt.run(60);
    EXPECT_EQ(counter->fixed, 60) << "no physics while frozen";
    EXPECT_NEAR(rt.time().time, 1.2, 1e-4) << "game time frozen";
    EXPECT_NEAR(rt.time().realtimeSinceStartup, 3.0, 1e-4) << "real time runs on";
    EXPECT_EQ(counter->updates, 180) << "updates run every frame, also frozen";
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0);
    EXPECT_NEAR(rt.time().unscaledDeltaTime, 1 / 60.0, 1e-6);
}

TEST_F(FrameTest, LongFrameIsCappedAndPhysicsDoesNotSpiral) {
    // The 5 s are cut to 1/3 s, which at 0.02 s a step would still owe about 16 steps; the step
    // limit then cuts the count further.
    rt.tick(5.0f);
    EXPECT_NEAR(rt.time().deltaTime, 1 / 3.0, 1e-5);
    EXPECT_EQ(counter->fixed, rt.time().maxPhysicsStepsPerFrame);
}

TEST_F(FrameTest, TimedCallRunsOnceAfterGameDelayAndCanBeCancelled) {
    counter->invoke("Ready", 0.5f);
    EXPECT_TRUE(counter->isInvoking("Ready"));
    // 29 frames are 0.483 s and 31 are 0.517 s. Frame 30 falls on the delay itself, where rounding
    // could decide, so it is not checked.
    rt.run(29);
    EXPECT_EQ(counter->readies, 0);
    rt.run(2);
    EXPECT_EQ(counter->readies, 1);
    EXPECT_FALSE(counter->isInvoking());

    counter->invoke("Ready", 0.1f);
    counter->invoke("Repeat", 0.1f);
    counter->cancelInvoke("Ready");
    EXPECT_FALSE(counter->isInvoking("Ready"));
    EXPECT_TRUE(counter->isInvoking("Repeat"));
    rt.run(10);
    EXPECT_EQ(counter->readies, 1);
    EXPECT_EQ(counter->repeats, 1);

    counter->invoke("Ready", 0.1f);
    counter->invoke("Repeat", 0.1f);
    // Without a name every pending call of the component goes, so the counts stay at one each.
    counter->cancelInvoke();
    rt.run(10);
    EXPECT_EQ(counter->readies + counter->repeats, 2);
}

TEST_F(FrameTest, RepeatingTimedCallAndDeactivationCancels) {
    counter->invokeRepeating("Repeat", 0.1f, 0.25f);
    rt.run(60);  // calls at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(counter->repeats, 4);
    // Deactivating the object drops its timed calls for good. Reactivating does not bring them
    // back, so another second adds nothing.
    counter->gameObject()->setActive(false);
    EXPECT_FALSE(counter->isInvoking());
    counter->gameObject()->setActive(true);
    rt.run(60);
    EXPECT_EQ(counter->repeats, 4);
}

TEST_F(FrameTest, DisabledBehaviourKeepsTimedCalls) {
    counter->invoke("Ready", 0.1f);
    // Unlike deactivating the object, disabling the component stops its updates but leaves its
    // timed calls running.
    counter->setEnabled(false);
    rt.run(10);
    EXPECT_EQ(counter->readies, 1);
    EXPECT_EQ(counter->updates, 0);
}

TEST_F(FrameTest, TimedCallToMissingMethodIsReportedNotFatal) {
    counter->invoke("NoSuchMethod", 0);
    rt.run(2);
    EXPECT_FALSE(counter->isInvoking());
}

TEST(RandomTest, SeededAndWithinRanges) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(0, 10);
        EXPECT_EQ(x, b.range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10) << "upper bound exclusive for whole numbers";
        float f = a.range(-2.0f, 2.0f);
        // The result is not needed, but the draw keeps b at the same place in its sequence as a;
        // without it the next whole numbers would differ.
        b.range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5) << "empty range gives its minimum";
    Random c(43);
    EXPECT_NE(Random(42).nextU32(), c.nextU32());
}

}  // namespace

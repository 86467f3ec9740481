/*
 * Checks the coroutine routines that a Behaviour can start: what each kind of wait depends on, how
 * routines await one another, and what stops them. Host supplies small routines that write to its
 * log before or after a wait. The tests start them, run frames, and look at which entries appeared
 * and in which frame. Waits on time are also run at several time scales to tell game seconds from
 * real ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

class Host : public Behaviour {
  public:
    std::vector<std::string> log;
    int knocks = 0;

    Routine waitGame(float s) {
        log.push_back("begin");
        co_await waitSeconds(s);
        log.push_back("game");
    }
    Routine waitReal(float s) {
        co_await waitRealSeconds(s);
        log.push_back("real");
    }
    Routine waitFrame() {
        co_await nextFrame();
        log.push_back("frame");
    }
    Routine waitPhysics() {
        co_await nextPhysicsStep();
        log.push_back("physics");
    }
    Routine waitEnd() {
        co_await endOfFrame();
        log.push_back("end");
    }
    // The condition is taken by value, so it lives in the routine's own frame across waits.
    // Whatever it captures by reference must outlive the routine.
    Routine waitFor(std::function<bool()> cond) {
        co_await waitUntil(std::move(cond));
        log.push_back("until");
    }
    Routine child() {
        log.push_back("child");
        co_await waitSeconds(0.1f);
        log.push_back("child done");
    }
    Routine parent() {
        co_await child();
        log.push_back("parent done");
    }
    // co_return makes this a coroutine although it never waits, so it finishes within its first
    // step.
    Routine instant() {
        log.push_back("instant");
        co_return;
    }
    Routine parentOfInstant() {
        co_await instant();
        log.push_back("after instant");
    }
    // knocks shows the progress: the argument while waiting, -1 once the wait has ended.
    Routine KnockDownSequence(int hits) {
        knocks = hits;
        co_await waitSeconds(1);
        knocks = -1;
    }
    // Logs once on start and once per frame after that, and ends only when it is stopped from
    // outside.
    Routine forever() {
        for (;;) {
            log.push_back("tick");
            co_await nextFrame();
        }
    }
    Routine selfStopping() {
        co_await nextFrame();
        // The routine is running when it is stopped, so the line after this one still executes.
        // The next co_await is where it ends for good.
        stopAllCoroutines();
        log.push_back("stopped self, still running this step");
        co_await nextFrame();
        log.push_back("never");
    }
    static void describe(TypeBuilder<Host>& t) {
        t.base<Behaviour>();
        // Registers the method under its name, which is what lets tests start it by string.
        t.method("KnockDownSequence", &Host::KnockDownSequence);
    }
};

class RoutinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        types().addComponent<Host>("Host");
        host = rt.createObject("h")->addComponent<Host>();
    }
    // Runs frames until the entry is in the log and returns how many were needed, counting from 1,
    // or -1 after limit frames. The whole log is searched, so an entry from before the call gives
    // 1; clear the log first when reusing a name.
    int framesUntil(const std::string& entry, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            rt.tick();
            for (auto& l : host->log)
                if (l == entry) return i;
        }
        return -1;
    }
    Runtime rt;
    Host* host = nullptr;
};

// Game seconds follow the time scale; real seconds do not.
struct ScaleCase {
    float scale;
    int gameFrames;  // frames at 60 fps for 1 game second, -1 = never
    int realFrames;  // frames for 1 real second
};

class RoutineScaleTest : public RoutinesTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, GameAndRealSecondsAndFrameWaits) {
    auto p = GetParam();
    rt.setTimeScale(p.scale);
    host->startCoroutine(host->waitGame(1));
    host->startCoroutine(host->waitReal(1));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"})) << "runs at once to the first wait";
    int game = -1, real = -1;
    // 400 frames are enough for the slowest finite case of 300. The checks for a negative value
    // keep the first frame in which an entry was seen.
    for (int i = 1; i <= 400; ++i) {
        rt.tick();
        for (auto& l : host->log) {
            if (l == "game" && game < 0) game = i;
            if (l == "real" && real < 0) real = i;
        }
    }
    // At scale 0 the wait must never end. Otherwise one frame of tolerance absorbs rounding in the
    // summed frame times.
    if (p.gameFrames < 0)
        EXPECT_EQ(game, -1);
    else
        EXPECT_NEAR(game, p.gameFrames, 1);
    EXPECT_NEAR(real, p.realFrames, 1);
}

TEST_P(RoutineScaleTest, NextFrameAndEndOfFrameIgnoreScalePhysicsWaitDoesNot) {
    auto p = GetParam();
    rt.setTimeScale(p.scale);
    host->startCoroutine(host->waitFrame());
    host->startCoroutine(host->waitEnd());
    host->startCoroutine(host->waitPhysics());
    rt.tick();
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "frame"), host->log.end());
    EXPECT_NE(std::find(host->log.begin(), host->log.end(), "end"), host->log.end());
    // Even at scale 0.2 the 31 frames so far add up to about 0.1 game seconds, several physics
    // steps of 0.02 s. At scale 0 no game time passes, so no step comes.
    rt.run(30);
    bool physics = std::find(host->log.begin(), host->log.end(), "physics") != host->log.end();
    EXPECT_EQ(physics, p.scale > 0);
}

TEST_P(RoutineScaleTest, UntilConditionIgnoresScaleAwaitedRoutineFollowsIt) {
    auto p = GetParam();
    rt.setTimeScale(p.scale);
    int frame = 0;
    // The condition reads the loop counter below by reference, so it first holds during the tick
    // of frame 4, whatever the scale.
    host->startCoroutine(host->waitFor([&] { return frame >= 4; }));
    host->startCoroutine(host->parent());  // its child waits 0.1 game seconds
    int until = -1, parentDone = -1;
    for (frame = 1; frame <= 400; ++frame) {
        rt.tick();
        for (auto& l : host->log) {
            if (l == "until" && until < 0) until = frame;
            if (l == "parent done" && parentDone < 0) parentDone = frame;
        }
    }
    EXPECT_EQ(until, 4);
    // The child waits 0.1 game seconds, a tenth of the table's one second: 6 frames at scale 1 and
    // 30 at scale 0.2.
    if (p.gameFrames < 0)
        EXPECT_EQ(parentDone, -1);
    else
        EXPECT_NEAR(parentDone, p.gameFrames / 10, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60, 60}, ScaleCase{0.2f, 300, 60},
                                           ScaleCase{0.0f, -1, 60}));

TEST_F(RoutinesTest, ZeroSecondWaitResumesNextFrame) {
    host->startCoroutine(host->waitGame(0));
    // Just "begin" is there: a wait of zero still suspends and does not run on within
    // startCoroutine.
    EXPECT_EQ(host->log.size(), 1u);
    EXPECT_EQ(framesUntil("game"), 1);
}

TEST_F(RoutinesTest, UntilConditionIsCheckedEachFrame) {
    int frame = 0;
    host->startCoroutine(host->waitFor([&] { return frame >= 3; }));
    for (int i = 0; i < 5; ++i) {
        // Counted up before the tick, so the condition sees 1, 2 and 3 in turn and ends the loop
        // at 3.
        ++frame;
        rt.tick();
        if (!host->log.empty()) break;
    }
    EXPECT_EQ(frame, 3);
}

TEST_F(RoutinesTest, AwaitedRoutineRunsAsChildAndParentResumesAfterIt) {
    host->startCoroutine(host->parent());
    // Starting the parent runs straight into the child, up to the child's first wait.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child"}));
    EXPECT_GT(framesUntil("parent done"), 0);
    EXPECT_EQ(host->log, (std::vector<std::string>{"child", "child done", "parent done"}));

    host->log.clear();
    host->startCoroutine(host->parentOfInstant());
    EXPECT_EQ(host->log, (std::vector<std::string>{"instant", "after instant"}))
        << "a child that never waits does not hold the parent";
}

TEST_F(RoutinesTest, WaitingOnAStartedRoutineHandle) {
    RoutineHandle h = host->startCoroutine(host->waitGame(0.5f));
    struct Waiter {
        // A static function with parameters, so the handle is copied into the routine's frame. The
        // log is a reference and belongs to host, which outlives the wait.
        static Routine run(RoutineHandle h, std::vector<std::string>& log) {
            co_await h;
            log.push_back("waited");
        }
    };
    host->startCoroutine(Waiter::run(h, host->log));
    // 0.5 s is 30 frames; above 25 leaves room for rounding and also rejects the -1 of a wait that
    // never ended.
    EXPECT_GT(framesUntil("waited"), 25);
}

TEST_F(RoutinesTest, StartByNameWithArgumentAndStopByName) {
    host->startCoroutine("KnockDownSequence", 3);
    EXPECT_EQ(host->knocks, 3);
    host->stopCoroutine("KnockDownSequence");
    // 120 frames are twice the one-second wait, so a routine still alive would have set knocks to
    // -1.
    rt.run(120);
    EXPECT_EQ(host->knocks, 3) << "stopped before the wait ended";

    host->startCoroutine("KnockDownSequence", 2);
    rt.run(70);
    EXPECT_EQ(host->knocks, -1);
}

TEST_F(RoutinesTest, StopByHandleAndAll) {
    RoutineHandle h = host->startCoroutine(host->forever());
    rt.run(2);
    host->stopCoroutine(h);
    size_t before = host->log.size();
    rt.run(3);
    EXPECT_EQ(host->log.size(), before);

    host->startCoroutine(host->forever());
    host->startCoroutine(host->waitGame(1));
    host->stopAllCoroutines();
    // Checked without a tick in between: stopping all removes them from the count at once.
    EXPECT_EQ(rt.routines().count(*host), 0u);
}

TEST_F(RoutinesTest, RoutineStoppingItselfFinishesItsStepThenNeverResumes) {
    host->startCoroutine(host->selfStopping());
    rt.run(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"stopped self, still running this step"}));
}

TEST_F(RoutinesTest, DeactivatingStopsRoutinesDisablingDoesNot) {
    host->startCoroutine(host->forever());
    host->setEnabled(false);
    rt.run(2);
    // One entry from the start and two from the frames, although the behaviour is disabled.
    EXPECT_EQ(host->log.size(), 3u);
    host->setEnabled(true);
    // Off and on again with no frame between. The routine is dropped by the deactivation itself,
    // and reactivating does not bring it back.
    host->gameObject()->setActive(false);
    host->gameObject()->setActive(true);
    rt.run(2);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(rt.routines().count(), 0u);
}

TEST_F(RoutinesTest, DestroyedOwnerFreesRoutineAndInactiveObjectRefusesStart) {
    host->startCoroutine(host->forever());
    // Host is not used after this, because its object is gone at the end of the frame.
    rt.destroy(host->gameObject());
    rt.run(2);
    EXPECT_EQ(rt.routines().count(), 0u);

    auto* h2 = rt.createObject("off")->addComponent<Host>();
    h2->gameObject()->setActive(false);
    qvtest::LogCapture logs;
    // Calling forever() only creates the routine. Its body does not run until a start is accepted,
    // which is why the log stays empty below.
    EXPECT_FALSE(h2->startCoroutine(h2->forever()));
    EXPECT_FALSE(h2->startCoroutine("KnockDownSequence", 1)) << "by name too";
    rt.run(30);
    EXPECT_TRUE(h2->log.empty());
    EXPECT_EQ(rt.routines().count(), 0u);
    // One error for each refused start, by routine and by name.
    ASSERT_EQ(logs.errors.size(), 2u);
    for (const std::string& line : logs.errors)
        EXPECT_NE(line.find("'off' is inactive"), std::string::npos) << line;
}

}  // namespace

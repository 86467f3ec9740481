/*
 * Feeds keys, touches, mouse buttons and axes to `Input` and checks what a game would read from it
 * on the following frames. Feeding queues a change, and rt.tick() starts the frame in which it can
 * be read. Opposite changes of one key, button or finger that arrive together are spread over
 * successive frames, so that a short press is not lost. The tests therefore depend on the exact
 * order of feeding, ticking and reading.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/ui/input.h"

using namespace qv;

namespace {

class InputTest : public ::testing::Test {
  protected:
    Runtime rt;
    // Bound to `rt` when the fixture is built, so it must stay declared after it.
    Input& input = Input::of(rt);
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
    input.key("space", true);
    rt.tick();
    EXPECT_TRUE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKey("space"));
    EXPECT_FALSE(input.getKeyUp("space"));

    rt.tick();
    EXPECT_FALSE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKey("space"));

    input.key("space", false);
    rt.tick();
    EXPECT_TRUE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getKey("space"));

    // The up state is gone one frame later, and a key that was not fed at all reads as not
    // pressed.
    rt.tick();
    EXPECT_FALSE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getKey("space"));
    EXPECT_FALSE(input.getKeyDown("a"));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreSeenOnTwoFrames) {
    // Three changes of one key before a single tick. One is applied per frame: down on the first,
    // up on the second and down again on the third.
    input.key("a", true);
    input.key("a", false);
    input.key("a", true);
    rt.tick();
    EXPECT_TRUE(input.getKeyDown("a"));
    rt.tick();
    EXPECT_TRUE(input.getKeyUp("a"));
    EXPECT_FALSE(input.getKey("a"));
    rt.tick();
    EXPECT_TRUE(input.getKeyDown("a"));
    EXPECT_TRUE(input.getKey("a"));
}

TEST_F(InputTest, KeyRepeatIsNoNewPress) {
    input.key("left", true);
    rt.tick();
    // A second "down" while the key is held, as key repeat sends it. It leaves the key held
    // without reporting a new press.
    input.key("left", true);
    rt.tick();
    EXPECT_FALSE(input.getKeyDown("left"));
    EXPECT_TRUE(input.getKey("left"));
}

TEST_F(InputTest, NothingFedBetweenFramesIsSeenInTheFrame) {
    rt.tick();
    input.key("joystick button 0", true);
    EXPECT_FALSE(input.getKey("joystick button 0"));  // not before the next frame starts
    rt.tick();
    EXPECT_TRUE(input.getKeyDown("joystick button 0"));
}

TEST_F(InputTest, TouchPhasesFromBeganToEnded) {
    // The whole gesture is fed before the first tick. The first frame shows just the press, at its
    // own position, and holds the move back.
    input.touchDown(3, {100, 200});
    input.touchMove(3, {130, 240});
    input.touchUp(3, {130, 240});
    rt.tick();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, Vec2(100, 200));

    rt.tick();
    ASSERT_EQ(input.touchCount(), 1);
    // Move and release are folded into one frame: the touch is Ended and still carries the
    // movement, (130 - 100, 240 - 200) = (30, 40).
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(0).position, Vec2(130, 240));
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(30, 40));

    // An ended touch stays in the list for the one frame that reports it.
    rt.tick();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, MovesBetweenFramesAddUpAndAHeldFingerIsStationary) {
    input.touchDown(0, {10, 10});
    rt.tick();
    input.touchMove(0, {15, 10});
    input.touchMove(0, {20, 12});
    rt.tick();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    // Both moves count in one frame: (5, 0) + (5, 2) = (10, 2), measured from the last frame's
    // position.
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(10, 2));
    rt.tick();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0, 0));
    EXPECT_EQ(input.getTouch(0).position, Vec2(20, 12));
}

TEST_F(InputTest, TwoFingersAreTwoTouchesInTheOrderTheyBegan) {
    input.touchDown(1, {10, 10});
    input.touchDown(0, {500, 10});
    rt.tick();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
    // Ids 0 and 1 are in use, so 2 is free. Once finger 1 has left the list, the same call gives 1
    // again.
    EXPECT_EQ(input.unusedFingerId(), 2);
    // The last argument marks the touch as cancelled, not lifted. It keeps its index for the frame
    // that reports it, so finger 0 is still at index 1 there.
    input.touchUp(1, {10, 10}, true);
    rt.tick();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Stationary);
    rt.tick();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.unusedFingerId(), 1);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    input.mouseMove({50, 60});
    input.mouseButton(0, true);
    // The press closes the first frame's input, so this move waits with the release. Otherwise the
    // press would be seen at (70, 80), where it did not happen.
    input.mouseMove({70, 80});  // after the press: seen with the next frame
    input.mouseButton(0, false);
    rt.tick();
    EXPECT_EQ(input.mousePosition(), Vec2(50, 60));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButton(1));
    rt.tick();
    EXPECT_EQ(input.mousePosition(), Vec2(70, 80));
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getMouseButton(0));
}

TEST_F(InputTest, DigitalAxesAreSmoothedAndAnalogOnesPassThrough) {
    // The third argument marks the axis as digital, so getAxis() climbs towards the value by
    // kAxisSensitivity per second while getAxisRaw() jumps to it. The joypad axis is set without
    // it and reads the same both ways.
    input.setAxis("Horizontal", 1, true);
    input.setAxis("Joypad Left-Right", -0.4f);
    rt.tick(0.1f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(input.getAxis("Horizontal"), Input::kAxisSensitivity * 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(input.getAxis("Joypad Left-Right"), -0.4f);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Joypad Left-Right"), -0.4f);
    // After four ticks, 0.4 seconds in all, the value has reached 1 and stops there. That needs a
    // kAxisSensitivity of at least 2.5.
    rt.tick(0.1f);
    rt.tick(0.1f);
    rt.tick(0.1f);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1);

    // Reversing starts from zero rather than gliding through it.
    input.setAxis("Horizontal", -1, true);
    rt.tick(0.1f);
    // The value was 1 before. Gliding would give 1 minus one step; dropping to zero first gives
    // minus one step.
    EXPECT_NEAR(input.getAxis("Horizontal"), -Input::kAxisSensitivity * 0.1f, 1e-5f);
    // An axis that was not set reads 0.
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0);
}

}  // namespace

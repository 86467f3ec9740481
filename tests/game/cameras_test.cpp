// Camera shake, slow motion and the small showcase cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/input.h"
#include "game/game_types.h"
#include "game/level/CamController.h"
#include "game/level/CamShake.h"
#include "game/level/CamSlowMotionDelay.h"
#include "game/level/CameraFollow.h"
#include "game/level/CameraFollowRotate.h"
#include "game/level/OrbitViewer.h"
#include "game/level/camerarotate.h"
#include "tests/test_support.h"

namespace {

using game::CamShake;

// 1/64 s frames keep every step of the shake's clock exact in binary.
constexpr float kFrame = 1.0f / 64.0f;

// A key is time, value and two tangents. With a single key the curve reads v at any time.
qv::AnimationCurve constant(float v) {
    return {{{0, v, 0, 0}}};
}
// Slope 1 at both ends makes the value equal the time between 0 and 1, so a test can tell from the
// offset when the curve was read.
qv::AnimationCurve identityLine() {
    return {{{0, 0, 1, 1}, {1, 1, 1, 1}}};
}

// Each test gets its own runtime, already ticked once, so the objects it creates join a running
// game.
class CamerasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        rt.tick(kFrame);
    }
    qv::Runtime rt;
};

// Ticks until the object's local position is back at zero; returns the game seconds it took.
float secondsUntilCentred(qv::Runtime& rt, qv::Transform& t) {
    float elapsed = 0;
    // The limit of 1000 frames, about 15.6 seconds, turns a shake that never ends into a failed
    // check instead of a hang. The comparison is exact because a finished shake sets the position
    // to zero.
    for (int i = 0; i < 1000 && !(t.localPosition() == qv::Vec3::zero()); ++i) {
        rt.tick(kFrame);
        elapsed += kFrame;
    }
    return elapsed;
}

// The shake's clock grows by frame time divided by `time` and runs until it reaches `time`, hence
// time squared. With 0.5 it gains 1/32 a frame and needs 16 frames, a quarter second; with 0.125 a
// single frame is enough.
TEST_F(CamerasTest, ShakeLastsTimeSquared) {
    for (float time : {0.5f, 0.25f, 0.125f}) {
        auto* cam = rt.createObject("cam");
        auto* shake = cam->addComponent<CamShake>();
        shake->camShakeX = constant(1);
        shake->time = time;
        shake->Shake(0.5f);
        // Checked before any tick: Shake places the first offset during the call itself.
        EXPECT_EQ(cam->transform()->localPosition(), (qv::Vec3{0.5f, 0, 0})) << time;
        EXPECT_FLOAT_EQ(secondsUntilCentred(rt, *cam->transform()), time * time) << time;
        rt.destroyImmediate(cam);
    }
}

TEST_F(CamerasTest, ShakeReadsCurvesUpToTimeScaledByIntensityAndMultiplier) {
    auto* cam = rt.createObject("cam");
    auto* shake = cam->addComponent<CamShake>();
    shake->camShakeY = identityLine();
    shake->multiplier = 2;
    shake->time = 0.5f;
    shake->Shake(3);
    float highest = 0;
    // Twenty frames outlast the 16 of this shake, so the loop sees its peak and its end. The
    // position is read before each tick to include the offset set by Shake. The peak is 0.46875 *
    // 3 * 2 = 2.8125.
    for (int frame = 0; frame < 20; ++frame) {
        highest = std::max(highest, cam->transform()->localPosition().y);
        rt.tick(kFrame);
    }
    EXPECT_EQ(cam->transform()->localPosition(), qv::Vec3::zero());
    // The clock grows by 1/32 a frame and the last read is just below `time`.
    EXPECT_NEAR(highest, (0.5f - 1.0f / 32.0f) * 6, 1e-4f);
}

TEST_F(CamerasTest, RandomizedShakeFlipsEachAxisByItsOwnSign) {
    auto* cam = rt.createObject("cam");
    auto* shake = cam->addComponent<CamShake>();
    shake->camShakeX = constant(1);
    shake->camShakeY = constant(1);
    shake->camShakeZ = constant(1);
    shake->randomize = true;
    bool sawNegative = false, sawPositive = false;
    // Each round gives three signs, 120 in all, so that both are expected to turn up.
    for (int i = 0; i < 40; ++i) {
        shake->Shake(1);
        const qv::Vec3 p = cam->transform()->localPosition();
        for (float v : {p.x, p.y, p.z}) {
            EXPECT_EQ(std::abs(v), 1.0f);
            (v < 0 ? sawNegative : sawPositive) = true;
        }
        // Ends this round's shake, so that shakes do not pile up over the forty rounds.
        shake->stopAllCoroutines();
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST_F(CamerasTest, OverlappingShakesEachCentreTheCameraWhenTheyEnd) {
    auto* cam = rt.createObject("cam");
    auto* longShake = cam->addComponent<CamShake>();
    longShake->camShakeX = constant(1);
    longShake->time = 0.5f;  // 16 frames
    auto* shortShake = cam->addComponent<CamShake>();
    shortShake->camShakeX = constant(2);
    shortShake->time = 0.25f;  // 4 frames
    longShake->Shake(1);
    rt.run(8, kFrame);
    shortShake->Shake(1);
    // Both shakes write the same position and the latest write wins; the offsets 1 and 2 are not
    // added.
    EXPECT_EQ(cam->transform()->localPosition().x, 2);
    // The short one ends first and centres the camera; the long one writes again next frame.
    rt.run(4, kFrame);
    EXPECT_EQ(cam->transform()->localPosition(), qv::Vec3::zero());
    rt.tick(kFrame);
    EXPECT_EQ(cam->transform()->localPosition().x, 1);
    // The long shake has used 8 + 4 + 1 of its 16 frames, so three are left. The short one's end
    // did not cut it off.
    EXPECT_FLOAT_EQ(secondsUntilCentred(rt, *cam->transform()), 3 * kFrame);
}

// Adds players and a camera rig on top of the running game. The rig is never handed a player:
// CameraFollow finds the objects tagged "Player" itself, so most tests create the players before
// the rig's first tick.
class FollowTest : public CamerasTest {
  protected:
    qv::GameObject* player(qv::Vec3 at) {
        auto* go = rt.createObject("player");
        go->tag = "Player";
        go->transform()->setPosition(at);
        return go;
    }
    game::CameraFollow* rig() {
        auto* go = rt.createObject("rig");
        go->tag = "MC_gb";
        return go->addComponent<game::CameraFollow>();
    }
    static qv::Vec3 at(const game::CameraFollow* f) { return f->transform()->position(); }
};

TEST_F(FollowTest, TheFirstFrameSnapsAndLaterOnesEasePerAxis) {
    auto* hero = player({4, 1, 2});
    auto* follow = rig();
    follow->AdditionalOffset = {0, 0.5f, 1};
    rt.tick(kFrame);
    // The snap from player (4, 1, 2) gives y = 1 + 2 + 0.5 = 3.5 and z = 10 + 1 = 11, the last
    // terms being AdditionalOffset.
    EXPECT_FALSE(follow->firstFrameActive);
    // y lifts by -heightOffset; z is distanceToTarget without FollowZAxis.
    EXPECT_EQ(at(follow), (qv::Vec3{4, 3.5f, 11}));
    hero->transform()->setPosition({8, 1, -2});
    rt.tick(kFrame);
    const float dt = rt.time().deltaTime;
    // Each frame covers 3 * dt of the remaining distance: from 4 toward 8 that is 4 * 3 / 64 =
    // 0.1875, so x becomes 4.1875. z stays at 11 although the player moved in depth.
    EXPECT_NEAR(at(follow).x, 4 + 4 * 3 * dt, 1e-4f);
    EXPECT_NEAR(at(follow).y, 3.5f, 1e-4f);
    EXPECT_EQ(at(follow).z, 11);
}

TEST_F(FollowTest, FollowingDepthEasesTowardTheTargetsZ) {
    player({0, 0, 2});
    auto* follow = rig();
    follow->FollowZAxis = true;
    rt.tick(kFrame);
    // With depth following, the player's z is added to the distance: 2 + 10 = 12.
    EXPECT_EQ(at(follow).z, 12);
    follow->distanceToTarget = 6;
    rt.tick(kFrame);
    // The new goal is 2 + 6 = 8, so one frame moves z from 12 to 12 - 4 * 3 / 64 = 11.8125.
    EXPECT_NEAR(at(follow).z, 12 + (8 - 12) * 3 * rt.time().deltaTime, 1e-4f);
}

TEST_F(FollowTest, TwoPlayersAreCentredAndALostOneIsLeftOut) {
    player({-2, 0, 0});
    auto* second = player({6, 2, 0});
    auto* follow = rig();
    rt.tick(kFrame);
    // The average of (-2, 0, 0) and (6, 2, 0).
    EXPECT_EQ(follow->MiddlePosition, (qv::Vec3{2, 1, 0}));
    rt.destroy(second);
    // Two ticks are allowed for the removal to take effect and the middle to be worked out again
    // from the player who is left.
    rt.tick(kFrame);
    rt.tick(kFrame);
    EXPECT_EQ(follow->MiddlePosition, (qv::Vec3{-2, 0, 0}));
}

TEST_F(FollowTest, AFightingAreaHoldsTheCameraWhileItLasts) {
    auto* hero = player({0, 0, 0});
    auto* follow = rig();
    rt.tick(kFrame);
    const qv::Vec3 held = at(follow);
    auto* area = rt.createObject("area")->addComponent<qv::BoxCollider>();
    follow->CurrentAreaCollider = area;
    follow->UseWaveAreaCollider = true;
    hero->transform()->setPosition({5, 0, 0});
    // Without the area, thirty frames of easing would have carried the camera well toward x = 5,
    // so an unchanged position shows the hold.
    rt.run(30, kFrame);
    EXPECT_EQ(at(follow), held);
    rt.destroy(area->gameObject());
    rt.tick(kFrame);
    rt.tick(kFrame);
    // The test never clears this flag; the follower drops it once the collider is gone and then
    // eases toward the player again.
    EXPECT_FALSE(follow->UseWaveAreaCollider);
    EXPECT_GT(at(follow).x, held.x);
}

TEST_F(FollowTest, TheViewLooksAlongMinusZTippedSlightlyDown) {
    player({0, 0, 0});
    auto* follow = rig();
    rt.tick(kFrame);
    const qv::Vec3 forward = follow->transform()->forward();
    // About 0.0666 radians, so forward is close to (0, -0.067, -0.998). The positive y of the up
    // vector below rules out a view that points the right way but hangs upside down.
    const float pitchDown = 2 * std::atan(6.0f / 180.0f);  // 3.82 degrees
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.y, -std::sin(pitchDown), 1e-4f);
    EXPECT_NEAR(forward.z, -std::cos(pitchDown), 1e-4f);
    EXPECT_NEAR(follow->transform()->up().y, std::cos(pitchDown), 1e-4f);
}

TEST_F(FollowTest, WithoutPlayersNothingMoves) {
    auto* follow = rig();
    follow->transform()->setPosition({1, 2, 3});
    rt.run(5, kFrame);
    EXPECT_EQ(at(follow), (qv::Vec3{1, 2, 3}));
    player({7, 0, 0});
    // The player was created after the rig had already run, so the test asks for the target list
    // to be rebuilt.
    follow->UpdatePlayerTargets();
    rt.tick(kFrame);
    // Exactly 7 means the camera snapped; easing from 1 would give about 1.28. The five frames
    // without players did not use up the first-frame snap.
    EXPECT_EQ(at(follow).x, 7);
}

// Points the assets at an empty scratch folder, so a test has game settings only if it writes
// them. The folder lasts for one test.
class SlowMotionTest : public CamerasTest {
  protected:
    void SetUp() override {
        CamerasTest::SetUp();
        qv::Assets::of(rt).setContentDir(dir);
    }
    void writeSettingsTimeScale(float scale) {
        std::filesystem::create_directories(dir / "settings");
        std::ofstream(dir / "settings" / "GameSettings.json") << "{\"timeScale\": " << scale << "}";
        // The folder is set again after the file is written, so the assets are pointed at it with
        // the settings in place.
        qv::Assets::of(rt).setContentDir(dir);
    }
    // Real seconds until the time scale is no longer the slow-motion one.
    float realSecondsSlowed() {
        float elapsed = 0;
        // Compares with the very constant the slow motion sets, so any other scale ends the count.
        // Ten seconds is the limit if it is never restored.
        while (rt.timeScale() == 0.2f && elapsed < 10) {
            rt.tick(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }
    // Must stay declared above `dir`, which is initialised from it; members are built in
    // declaration order.
    const qvtest::TempFolder scratch{"qv-slowmo"};
    const std::filesystem::path dir = scratch.path();
};

// The scale 0.75 differs from both the slow 0.2 and the normal 1, so it can only have come from
// the settings. If the delay ran on scaled time, half a second would take 2.5 real seconds.
TEST_F(SlowMotionTest, RestoresTheSettingsTimeScaleAfterRealSeconds) {
    writeSettingsTimeScale(0.75f);
    auto* slow = rt.createObject("cam")->addComponent<game::CamSlowMotionDelay>();
    slow->StartSlowMotionDelay(0.5f);
    EXPECT_EQ(rt.timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(realSecondsSlowed(), 0.5f);
    EXPECT_EQ(rt.timeScale(), 0.75f);
}

TEST_F(SlowMotionTest, WithoutSettingsTheTimeScaleReturnsToOne) {
    auto* slow = rt.createObject("cam")->addComponent<game::CamSlowMotionDelay>();
    slow->StartSlowMotionDelay(0.25f);
    EXPECT_FLOAT_EQ(realSecondsSlowed(), 0.25f);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}

TEST_F(SlowMotionTest, ARestartReplacesTheRunningSlowMotion) {
    writeSettingsTimeScale(1);
    auto* slow = rt.createObject("cam")->addComponent<game::CamSlowMotionDelay>();
    slow->StartSlowMotionDelay(0.5f);
    // A quarter second of the first slow motion is left here. Were it still running, the time
    // scale would return after 0.25 seconds and the measurement below would come out short.
    rt.run(16, kFrame);  // a quarter second in
    slow->StartSlowMotionDelay(0.5f);
    // Half a second from the second start, not from the first.
    EXPECT_FLOAT_EQ(realSecondsSlowed(), 0.5f);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}

TEST_F(CamerasTest, CamControllerSlowsTimeWhileItsObjectIsOn) {
    auto* go = rt.createObject("slowcam");
    // Switched off before the component is added, so that adding it does not slow time yet. The
    // later checks need no tick: the scale changes within setActive.
    go->setActive(false);
    go->addComponent<game::CamController>();
    EXPECT_EQ(rt.timeScale(), 1.0f);
    go->setActive(true);
    EXPECT_EQ(rt.timeScale(), 0.2f);
    go->setActive(false);
    EXPECT_EQ(rt.timeScale(), 1.0f);
}

// True when the two rotations turn things the same way.
bool sameRotation(qv::Quat a, qv::Quat b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored. For unit quaternions the limit allows about 0.16 degrees of difference.
    return std::abs(qv::Quat::dot(a, b)) > 1 - 1e-6f;
}

TEST_F(CamerasTest, MouseLookClampsAndRecoilIsClampedOnTheNextUpdate) {
    auto* go = rt.createObject("look");
    auto* look = go->addComponent<game::camerarotate>();
    look->maximumY = 10;
    auto& input = qv::Input::of(rt);
    input.setAxis("Mouse Y", 1);
    rt.tick(kFrame);
    // 1 × normal 6 × smooth 0.5 × step × speed 1.
    EXPECT_FLOAT_EQ(look->rotationY, 3 * kFrame);
    // Looking up is a negative turn about x, so the angle applied is minus rotationY.
    EXPECT_TRUE(sameRotation(go->transform()->localRotation(), qv::Quat::euler(-3 * kFrame, 0, 0)));
    input.key("Aim", true);
    rt.tick(kFrame);
    EXPECT_FLOAT_EQ(look->sensitivityY, 2);
    // The mouse axis is still 1, but aiming lowers the sensitivity from 6 to 2, so this frame adds
    // 2 * 0.5 / 64 = 1/64 to the earlier 3/64.
    EXPECT_FLOAT_EQ(look->rotationY, 4 * kFrame);
    look->dorecoil(1000);
    // dorecoil adds to the angle without limiting it; the next tick brings it back to maximumY.
    EXPECT_GT(look->rotationY, 10);
    rt.tick(kFrame);
    EXPECT_FLOAT_EQ(look->rotationY, 10);
    EXPECT_TRUE(sameRotation(go->transform()->localRotation(), qv::Quat::euler(-10, 0, 0)));
}

TEST_F(CamerasTest, RotateFollowKeepsItsOffsetInTheChosenSpace) {
    auto* player = rt.createObject("player");
    player->tag = "Player";
    player->transform()->setPosition({2, 0, 0});
    player->transform()->setLocalEulerAngles({0, 90, 0});
    auto* cam = rt.createObject("cam");
    auto* follow = cam->addComponent<game::CameraFollowRotate>();
    follow->offsetPosition = {0, 1, -3};
    rt.tick(kFrame);
    // The test sets no target: the component found the player by itself.
    ASSERT_EQ(follow->target.get(), player->transform());
    // In the player's own axes, behind a player turned to face +x means toward -x.
    const qv::Vec3 selfPlaced = cam->transform()->position();
    // The player's yaw of 90 degrees turns the offset (0, 1, -3) into (-3, 1, 0), and added to (2,
    // 0, 0) that gives (-1, 1, 0).
    EXPECT_NEAR(selfPlaced.x, -1, 1e-4f);
    EXPECT_NEAR(selfPlaced.y, 1, 1e-4f);
    EXPECT_NEAR(selfPlaced.z, 0, 1e-4f);
    const qv::Vec3 toPlayer = (player->transform()->position() - selfPlaced).normalized();
    EXPECT_NEAR(qv::Vec3::dot(cam->transform()->forward(), toPlayer), 1, 1e-4f);
    follow->offsetPositionSpace = game::Space::World;
    rt.tick(kFrame);
    const qv::Vec3 worldPlaced = cam->transform()->position();
    // In world space the player's turn is ignored, so the same offset is simply added: (2, 1, -3).
    EXPECT_NEAR(worldPlaced.x, 2, 1e-4f);
    EXPECT_NEAR(worldPlaced.z, -3, 1e-4f);
}

TEST_F(CamerasTest, ChangeDirectionBlendsTheCameraTowardOneSide) {
    auto* left = rt.createObject("left");
    left->transform()->setPosition({10, 0, 0});
    auto* right = rt.createObject("right");
    right->transform()->setPosition({-10, 0, 0});
    auto* inner = rt.createObject("inner");
    auto* follow = rt.createObject("rig")->addComponent<game::CameraFollowRotate>();
    follow->left_obj = left;
    follow->right_obj = right;
    follow->cam_obj = inner;
    follow->speed = 4;
    rt.tick(kFrame);  // start: one step toward the right marker
    const float x0 = inner->transform()->position().x;
    EXPECT_LT(x0, 0);
    EXPECT_GT(x0, -10);
    // A value that stands for neither side leaves the camera where it is.
    follow->change_direction(7);
    EXPECT_EQ(inner->transform()->position().x, x0);
    follow->change_direction(1);
    const float step = 4 * rt.time().deltaTime;
    // The blend happens inside the call, with no tick. At speed 4 and 1/64 second it covers 0.0625
    // of the way from x0 to the left marker at x = 10.
    EXPECT_NEAR(inner->transform()->position().x, x0 + (10 - x0) * step, 1e-4f);
}

TEST_F(CamerasTest, OrbitViewerCirclesItsTargetAndLooksAtIt) {
    auto* target = rt.createObject("target");
    target->transform()->setPosition({4, 0, 0});
    auto* viewerObject = rt.createObject("viewer");
    auto* viewer = viewerObject->addComponent<game::OrbitViewer>();
    viewer->Speed = 90;
    viewer->SetTransform(target->transform());
    const qv::Vec3 centre{4, 1, 0};
    EXPECT_EQ(viewer->TargetPos, centre);
    // The orbit's centre is one unit above the target, and the viewer starts three units from it
    // along +z.
    EXPECT_EQ(viewerObject->transform()->position(), (qv::Vec3{4, 1, 3}));
    rt.run(64, kFrame);  // one second: a quarter turn
    const qv::Vec3 p = viewerObject->transform()->position();
    EXPECT_NEAR((p - centre).magnitude(), 3, 1e-3f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    // 90 degrees a second for 64 frames swings the viewer from +z onto the x axis, 3 units to one
    // side. The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::abs(p.x - 4), 3, 1e-2f);
    EXPECT_NEAR(qv::Vec3::dot(viewerObject->transform()->forward(), (centre - p).normalized()), 1,
                1e-4f);
    // Setting the same target again keeps the viewer where it is.
    viewer->SetTransform(target->transform());
    EXPECT_EQ(viewerObject->transform()->position(), p);
}

TEST_F(CamerasTest, OrbitViewerTakesItsCentreFromAnAuthoredTarget) {
    auto* target = rt.createObject("target");
    target->transform()->setPosition({-5, 0, 2});
    auto* viewer = rt.createObject("viewer")->addComponent<game::OrbitViewer>();
    // The target is assigned as a scene would do it, without SetTransform, so the first tick has
    // to work out the centre: (-5, 0, 2) raised by one. Only the distance is checked, since that
    // tick may already have turned the viewer.
    viewer->Target = target->transform();
    viewer->OrbitEnabled = true;
    rt.tick(kFrame);
    EXPECT_EQ(viewer->TargetPos, (qv::Vec3{-5, 1, 2}));
    EXPECT_NEAR((viewer->transform()->position() - viewer->TargetPos).magnitude(), 3, 1e-3f);
}

}  // namespace

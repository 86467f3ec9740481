// Clip data: pose sampling, root motion curves, validation of clips and controllers; the
// animator's root motion and drawn pose.
#include "tests/anim/anim_fixture.h"

#include <cstring>

using namespace animtest;

namespace {

// The tests here build clips and controllers in code and check them at two levels. Pose sampling,
// bone placement, root motion and validation are asked of the data directly. The later tests add a
// clip first, then a controller naming it, then call makeModel, and after that run frames and read
// back the model's transform or the animator's pose. A run of 60 frames covers one second, so the
// expected values follow from the frame counts.
PoseKey key(float time, float armZ, Vec3 hips = {}) {
    PoseKey k;
    k.time = time;
    k.upperArmR = {0, 0, armZ};
    k.hipsOffset = hips;
    return k;
}

TEST(PoseTest, BoneNamesAndParentsFormOneTree) {
    EXPECT_EQ(boneName(Bone::UpperArmL), "upperArm.L");
    EXPECT_EQ(boneName(Bone::FootR), "foot.R");
    for (size_t i = 1; i < kBoneCount; ++i) {
        Bone b = static_cast<Bone>(i);
        // The cap of ten steps makes a loop among the parents fail the check below instead of
        // hanging the test.
        int steps = 0;
        while (b != Bone::Hips && steps < 10)
            b = boneParent(b), ++steps;
        EXPECT_EQ(b, Bone::Hips) << boneName(static_cast<Bone>(i));
    }
}

// Compares bytes, with no tolerance: 0 and -0 differ here although == calls them equal. Position
// and rotation are compared separately, so padding between the members can't matter.
bool sameBits(const BonePlace& a, const BonePlace& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

TEST(PoseTest, OneBoneIsPlacedExactlyAsInTheWholeFigure) {
    // Every bone turned a different way, so a parent skipped or taken twice shows.
    PoseKey pose;
    for (size_t i = 0; i < kBoneCount; ++i) {
        float f = static_cast<float>(i);
        // Bone 3, for example, gets {-19, -51, 14}.
        pose.rotation(static_cast<Bone>(i)) = {7 * f - 40, 13 * f - 90, 29 - 5 * f};
    }
    pose.hipsOffset = {0.05f, -0.1f, 0.2f};
    // Built once from the address of pose, which must outlive it. The edits in the loop are meant
    // to reach all the calls through that pointer, with no new blend per frame.
    const PoseBlend blend{KeyBlend{&pose}};
    // Through the poses of a clip, what was placed last is kept: one chain that places a
    // different bone each call, and one for each bone. From one pose to the next some bones
    // change (at the top of a chain, in its middle, at its end), some keep their angles, one
    // goes from 0 to -0; the hips move, the figure grows.
    PlacedChain switching;
    std::array<PlacedChain, kBoneCount> own;
    float height = 1.65f;
    for (int frame = 0; frame < 9; ++frame) {
        // Frame 0 places everything for the first time; frame 4 edits nothing, so it covers a pose
        // that is repeated unchanged.
        SCOPED_TRACE(frame);
        if (frame == 1) pose.chest.x += 3;
        if (frame == 2) pose.spine = {0, 0, 0};
        // Equal to frame 2's angles under ==, but not bit for bit. A chain that looked for changes
        // with == could keep a placement whose zero signs differ from the whole figure's.
        if (frame == 3) pose.spine = {-0.0f, 0, -0.0f};
        if (frame == 5) pose.hipsOffset.y += 0.01f;
        if (frame == 6) pose.lowerArmR.z -= 4;
        if (frame == 7) pose.handR = {-0.0f, 0, 0};
        if (frame == 8) height = 1.8f;
        // Worked out anew after the frame's edits, this is the reference for both kinds of chain,
        // so height and the 1.2 must be the same in all three calls.
        const auto all = posedBones(blend.pose(), height, 1.2f);
        for (size_t i = 0; i < kBoneCount; ++i) {
            const Bone b = static_cast<Bone>(i);
            EXPECT_TRUE(sameBits(switching.place(blend, height, 1.2f, b), all[i])) << boneName(b);
            EXPECT_TRUE(sameBits(own[i].place(blend, height, 1.2f, b), all[i])) << boneName(b);
        }
    }
}

TEST(PoseTest, PoseKeysAreDescribedByBoneName) {
    // Registration has to come before the lookup, which otherwise has no description to find.
    registerAnimTypes();
    const TypeInfo* info = types().of<PoseKey>();
    ASSERT_NE(info, nullptr);
    for (size_t i = 0; i < kBoneCount; ++i)
        EXPECT_NE(info->field(boneName(static_cast<Bone>(i))), nullptr);
    EXPECT_NE(info->field("hipsOffset"), nullptr);
    // Writing through the described field and reading through rotation() shows that the name and
    // the enum value reach the same member.
    PoseKey k;
    *static_cast<Vec3*>(info->field("lowerLeg.L")->access(&k)) = {10, 0, 0};
    EXPECT_EQ(k.rotation(Bone::LowerLegL), (Vec3{10, 0, 0}));
}

// One expected sample: t is in seconds and may lie past the clip's end, armZ is the right upper
// arm's z angle.
struct SampleCase {
    bool loop;
    float t;
    float armZ;
};

TEST(PoseTest, SamplingInterpolatesHoldsAndWraps) {
    AnimationClip c = clip("swing", 1.0f, false);
    c.poses = {key(0.2f, 0), key(0.6f, 80, {0, -0.2f, 0})};
    // Keys are 0 at 0.2 s and 80 at 0.6 s in a clip of 1 s. When looping, the gap from 0.6 to 1.2
    // lasts 0.6 s: t = 0.9 is halfway, giving 40, and t = 0 counts as 1.0, two thirds of the way
    // back to 0, giving 80 / 3.
    const SampleCase cases[] = {
        {false, 0.0f, 0},
        {false, 0.2f, 0},
        {false, 0.4f, 40},
        {false, 0.6f, 80},
        {false, 0.9f, 80},
        {false, 5.0f, 80},
        // Looping: from the last key (0.6) back to the first (0.2 of the next pass).
        {true, 0.9f, 40},
        {true, 0.0f, 80.0f / 3},
        {true, 1.4f, 40},
        {true, 1.2f, 0},
    };
    for (const auto& s : cases)
        EXPECT_NEAR(c.samplePose(s.t, s.loop).rotation(Bone::UpperArmR).z, s.armZ, 1e-3f)
            << (s.loop ? "loop " : "once ") << s.t;
    EXPECT_NEAR(c.samplePose(0.4f).hipsOffset.y, -0.1f, 1e-5f);
    // A clip without keys yields the default pose, not a failure.
    EXPECT_EQ(clip("empty", 1, true).samplePose(0.3f).rotation(Bone::Head), Vec3{});
}

TEST(RootMotionTest, LoopingPassesCarryOnAndOtherClipsHold) {
    AnimationClip c = clip("run", 0.5f, true);
    // One pass covers 1 unit in 0.5 s. At 1.25 s a looping play has two full passes (2 units) plus
    // half a pass (0.5), so 2.5; without looping it holds at 1. The flag given to the call
    // decides, since both answers come from the same clip.
    c.rootMotion = {{0, {0, 0, 0}}, {0.5f, {0, 0, 1}}};
    EXPECT_NEAR(c.rootPositionPlayed(0.25, true).z, 0.5f, 1e-5f);
    EXPECT_NEAR(c.rootPositionPlayed(1.25, true).z, 2.5f, 1e-5f);
    EXPECT_NEAR(c.rootPositionPlayed(1.25, false).z, 1.0f, 1e-5f);
}

TEST(ClipValidationTest, NamesEveryProblem) {
    // Event 0 lies past the 0.5 s length and event 1 has no name. That event 1 is also earlier
    // than event 0 is no error: the count below leaves room for four only.
    AnimationClip c = clip("kick", 0.5f, false, {event(0.7f, "Check4Hit"), event(0.1f, "")});
    c.poses = {key(0.3f, 0), key(0.1f, 0)};
    c.rootMotion = {{-1, {}}};
    // Validation goes on after a problem and reports events, then root motion, then poses; the
    // indexed checks rely on that order.
    auto errors = c.validate();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("clip 'kick' event 0 ('Check4Hit'): time 0.7"), std::string::npos);
    EXPECT_NE(errors[1].find("event 1: functionName is empty"), std::string::npos);
    EXPECT_NE(errors[2].find("rootMotion key 0: time -1"), std::string::npos);
    EXPECT_NE(errors[3].find("pose key 1: keys must be in time order"), std::string::npos);
    // An event exactly at the clip's length is still valid, while a length of zero is not.
    EXPECT_TRUE(clip("ok", 0.5f, true, {event(0.5f, "Ready")}).validate().empty());
    EXPECT_FALSE(clip("flat", 0, true).validate().empty());
}

TEST(ControllerValidationTest, NamesEveryProblem) {
    AnimatorController c;
    c.name = "enemy";
    c.parameters = {parameter("Hit", AnimatorParameterType::Trigger),
                    parameter("Speed", AnimatorParameterType::Float),
                    parameter("Speed", AnimatorParameterType::Float)};
    c.states = {state("Idle", "idle"), state("Idle", "idle2"), state("Any State", "")};
    c.states[0].behaviours = {{"Missing", {}}};
    c.defaultState = "Walk";
    // Transitions 1 and 3 are wrong in two ways each and must give two errors each; 0 and 2 give
    // one.
    c.transitions = {
        transition("Idle", "Gone", {when("Hit")}),
        transition("Nowhere", "Idle", {when("Speed", ConditionMode::If)}),
        transition("Idle", "Idle"),
        transition("Idle", "Idle", {when("Hit", ConditionMode::Greater, 1), when("Jump")})};
    auto errors = c.validate();
    std::vector<std::string> expected = {
        "parameter 'Speed' is defined twice",
        "state 'Idle': unknown state behaviour type 'Missing'",
        "state 'Idle' is defined twice",
        "no state may be called 'Any State'",
        "default state 'Walk' does not exist",
        "transition 0 (Idle -> Gone): destination state 'Gone' does not exist",
        "transition 1 (Nowhere -> Idle): source state 'Nowhere' does not exist",
        "condition on 'Speed' does not suit a number parameter",
        "transition 2 (Idle -> Idle): has neither conditions nor an exit time",
        "condition on 'Hit' does not suit a bool or trigger parameter",
        "condition on unknown parameter 'Jump'",
    };
    // The sizes must match before the loop, which indexes errors by the positions in expected.
    // Pairing by index also pins the order: parameters, states, default state, transitions.
    ASSERT_EQ(errors.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(errors[i].find("controller 'enemy'"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    }
}

// A model whose clip moves it 2 units along z in one second. The root is offset on x and the model
// on y, so motion applied to the wrong object, or overwriting the model's own offset, shows up on
// a separate axis.
class RootMotionAnimatorTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        AnimationClip c = clip("lunge", 1.0f, false);
        c.rootMotion = {{0, {0, 0, 0}}, {1.0f, {0, 0, 2}}};
        assets().addClip(c);
        AnimatorController ctrl;
        ctrl.name = "lunger";
        ctrl.states = {state("Lunge", "lunge")};
        assets().addController(ctrl);
        makeModel("lunger");
        root->transform()->setPosition({5, 0, 0});
        model->transform()->setLocalPosition({0, 1, 0});
    }
};

TEST_F(RootMotionAnimatorTest, MovesTheModelOnlyWhileSwitchedOn) {
    rt.run(30);
    EXPECT_EQ(model->transform()->localPosition(), (Vec3{0, 1, 0}));
    // The first half second has already played without moving the model. Switching on now doesn't
    // catch up on it: the next 30 frames add only 2 - 1 = 1 unit.
    animator->applyRootMotion = true;
    rt.run(30);
    EXPECT_NEAR(model->transform()->localPosition().z, 1.0f, 1e-4f) << "the clip's second half";
    EXPECT_NEAR(model->transform()->localPosition().y, 1.0f, 1e-5f);
    rt.run(30);
    EXPECT_NEAR(model->transform()->localPosition().z, 1.0f, 1e-4f) << "held after the end";
    EXPECT_EQ(root->transform()->position(), (Vec3{5, 0, 0})) << "the unit root stays";
}

TEST_F(RootMotionAnimatorTest, FollowsTheModelsFacing) {
    // Half a turn about y maps the clip's +z onto -z in the parent's space, so 2 units forward end
    // at z = -2.
    model->transform()->setLocalEulerAngles({0, 180, 0});
    animator->applyRootMotion = true;
    rt.run(60);
    Vec3 p = model->transform()->localPosition();
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, DrawnPoseFollowsTheClipAndCrossFades) {
    AnimationClip rest = clip("rest", 1.0f, true);
    rest.poses = {key(0, 0)};
    AnimationClip raise = clip("raise", 1.0f, false);
    // Both keys hold 90, so any angle between 0 and 90 must come from the fade and not from the
    // clip.
    raise.poses = {key(0, 90), key(1.0f, 90)};
    assets().addClip(rest);
    assets().addClip(raise);
    AnimatorController c;
    c.name = "arms";
    c.parameters = {parameter("Raise", AnimatorParameterType::Trigger)};
    // No default state is named, so play starts in the first one listed.
    c.states = {state("Rest", "rest"), state("Raise", "raise")};
    c.transitions = {transition("Rest", "Raise", {when("Raise")})};
    c.transitions[0].duration = 0.2f;
    assets().addController(c);
    makeModel("arms");
    rt.run(6);
    EXPECT_EQ(animator->currentClip()->name, "rest");
    EXPECT_NEAR(animator->currentClipTime(), 0.1f, 1e-5f);
    animator->setTrigger("Raise");
    rt.run(6);  // 0.1 s into a 0.2 s fade
    // The clip being faded to counts as current from the start of the fade; the pose is still half
    // of each, 0.5 * 0 + 0.5 * 90 = 45.
    EXPECT_EQ(animator->currentClip()->name, "raise");
    EXPECT_NEAR(animator->pose().rotation(Bone::UpperArmR).z, 45.0f, 1e-2f);
    // 0.3 s after the trigger the 0.2 s fade is over, and rest no longer has a share in the pose.
    rt.run(12);
    EXPECT_NEAR(animator->pose().rotation(Bone::UpperArmR).z, 90.0f, 1e-4f);
}

}  // namespace

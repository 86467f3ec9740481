// Clips and controllers read from content files and played by an animator.
#include <cstdlib>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/content/assets.h"
#include "tests/anim/anim_fixture.h"
#include "tests/test_support.h"

using namespace animtest;

namespace {

// These tests point the runtime's assets at a fixture folder and ask for clips and controllers by
// name, then check the data, play it, or read the errors left in the report. The behaviour below
// turns leaving a state into a message, which makes state exits visible in the receiver's list.
// Its type has to be registered before a controller that names it is read.
class ExitNotice : public StateMachineBehaviour {
  public:
    // Off unless the content sets it, so a state must ask for the message.
    bool notify = false;
    void onStateExit(Animator& animator, const AnimatorStateInfo&) override {
        if (notify) animator.gameObject()->sendMessage("Ready", {}, false);
    }
    // Ties the name "notify" to the member, so that a value can be given by field name.
    static void describe(TypeBuilder<ExitNotice>& t) { t.field("notify", &ExitNotice::notify); }
};

std::string fixture(const std::string& name) {
    return qvtest::sourcePath("tests/anim/fixtures/" + name);
}

class AnimContentTest : public AnimatorTest {
  protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        // Without this, reading Boxer would fail with the unknown behaviour type error that the
        // last test expects for Loose.
        StateBehaviourTypes::add<ExitNotice>("ExitNotice");
    }
};

TEST_F(AnimContentTest, ReadsClipsAndControllersByName) {
    Assets& content = Assets::of(rt);
    content.setContentDir(fixture("good"));
    const auto* jab = content.get<AnimationClip>(AssetKind::AnimationClip, "Jab");
    ASSERT_NE(jab, nullptr);
    EXPECT_EQ(jab->name, "Jab");
    EXPECT_FLOAT_EQ(jab->length, 0.5f);
    // Checked with ASSERT because the next line indexes the events.
    ASSERT_EQ(jab->events.size(), 3u);
    EXPECT_EQ(jab->events[1].value(), Value("punch"));
    EXPECT_NEAR(jab->samplePose(0.15f).rotation(Bone::Chest).y, -20, 1e-4f);
    EXPECT_NEAR(jab->rootPosition(0.25f).z, 0.15f, 1e-5f);

    const auto* boxer = content.get<AnimatorController>(AssetKind::Controller, "Boxer");
    ASSERT_NE(boxer, nullptr);
    EXPECT_EQ(boxer->parameters[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(boxer->states[1].behaviours[0].type, "ExitNotice");
    EXPECT_TRUE(boxer->transitions[1].hasExitTime);
    // A clean report shows that neither file left an error behind, beyond both lookups having
    // returned something.
    EXPECT_TRUE(content.report().ok());
}

TEST_F(AnimContentTest, AnimatorPlaysAControllerFromContent) {
    Assets::of(rt).setContentDir(fixture("good"));
    makeModel("Boxer");
    animator->applyRootMotion = true;
    // One frame first, so that Guard is seen playing before the trigger is set.
    rt.tick();
    EXPECT_EQ(animator->currentClip()->name, "Guard");
    animator->setTrigger("Punch");
    // 40 frames are about 0.67 s, longer than Jab's 0.5 s, which leaves time to finish the punch
    // and return to Guard.
    rt.run(40);
    EXPECT_EQ(receiver->names(),
              (std::vector<std::string>{"Check4Hit", "PlaySFX", "Ready", "Ready"}))
        << "the clip's own Ready, then the exit notice";
    EXPECT_TRUE(animator->isInState("Guard"));
    // The distance gained stays after the return to Guard.
    EXPECT_NEAR(model->transform()->localPosition().z, 0.3f, 1e-4f);
}

TEST_F(AnimContentTest, BadFilesAreContentErrorsNamingFileAndProblem) {
    Assets& content = Assets::of(rt);
    content.setContentDir(fixture("broken"));
    // Keeps the expected errors out of the log; they are still collected in the report.
    content.setLogErrors(false);
    // The two lookups must come before the report is read, since they are what makes it record the
    // errors. A file that fails validation yields null, not a partly usable asset.
    EXPECT_EQ(content.get<AnimationClip>(AssetKind::AnimationClip, "Late"), nullptr);
    EXPECT_EQ(content.get<AnimatorController>(AssetKind::Controller, "Loose"), nullptr);
    // The last three parts all concern Loose: reading goes on past the first problem in a file.
    std::vector<std::string> expected = {
        "Late.json: clip 'Late' event 0 ('Ready'): time 0.9",
        "Loose.json: controller 'Loose' state 'Guard': unknown state behaviour type "
        "'NoSuchBehaviour'",
        "transition 0 (Guard -> Jab): destination state 'Jab' does not exist",
        "condition on 'Punch' does not suit a bool or trigger parameter",
    };
    // Joined into one text, so the parts may appear in any order and be spread over any number of
    // errors.
    std::string all;
    for (const auto& e : content.report().errors)
        all += e.describe() + "\n";
    for (const auto& part : expected)
        EXPECT_NE(all.find(part), std::string::npos) << all;
}

}  // namespace

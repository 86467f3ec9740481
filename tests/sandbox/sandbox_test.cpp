// The sandbox content played in-process: the cases a script cannot reach (holding a button,
// placing the fighter, watching every frame), and the scripts of scripts/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/content/assets.h"
#include "engine/content/object_dump.h"
#include "engine/content/scene_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/register.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/services/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/game_types.h"
#include "game/level/CamShake.h"
#include "game/model/AudioPlayer.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIButton.h"
#include "game/units/HealthSystem.h"
#include "sandbox_fixture.h"
#include "tests/test_support.h"

namespace {

// Counts the "Death" messages its object receives.
class DeathProbe : public qv::Behaviour {
  public:
    // The count is never reset, so the test below reads it as a running total: 0, then 1, then 2.
    int deaths = 0;
    void Death() { ++deaths; }
    // Death is registered under its name, because it arrives as a message looked up by that name;
    // without this entry the count would stay at 0.
    static void describe(qv::TypeBuilder<DeathProbe>& t) {
        t.base<qv::Behaviour>();
        t.method("Death", &DeathProbe::Death);
    }
};

// The touch itself raises one PRESS, and each frame of holding raises another. That gives 1 + 1
// after the first frame, 12 after ten more, and a single RELEASE as the 13th entry.
TEST_F(SandboxTest, AHeldFireButtonPressesOnTouchAndEveryFrameUntilLetGo) {
    // The fighting set has no weapon button: one like the shooting set's joins its canvas.
    qv::GameObject* fire = rt.createObject("Fire", object("FightControls/Buttons")->transform());
    auto* rect = fire->addComponent<qv::RectTransform>();
    // The rectangle needs a size of its own, as its centre is where the finger goes down later.
    rect->sizeDelta = {120, 120};
    fire->addComponent<qv::Image>();
    auto* button = fire->addComponent<game::UIButton>();
    // Both directions carry the same action name, so one filter on "Fire" catches them and the
    // state alone tells a press from a release.
    button->actionDown = "Fire";
    button->actionUp = "Fire";

    std::vector<game::BUTTONSTATE> fired;
    // The event is a static member, not part of this runtime, and the handler writes to a local
    // vector. The token is kept so that the handler can be taken off again at the end.
    auto token = game::InputManager::onInputEvent.subscribe(
        [&](const std::string& action, game::BUTTONSTATE state) {
            if (action == "Fire") fired.push_back(state);
        });
    frames(1);  // the button finds the scene's input manager
    // The counts below are absolute, so nothing may have been recorded before the finger goes
    // down.
    ASSERT_TRUE(fired.empty());

    qv::Input& input = qv::Input::of(rt);
    int finger = input.unusedFingerId();
    // The touch point is read from the button's rectangle on the screen, so it stays right
    // whatever scale the canvas applies to the 120 by 120 size.
    qv::Vec2 at = rect->screenRect().center();
    input.touchDown(finger, at);
    frames(1);
    ASSERT_EQ(fired.size(), 2u) << "the touch and the frame's own repeat";
    frames(10);
    // Comparing whole vectors checks the number and the kind together: 2 entries from before plus
    // 10 frames make 12, and a RELEASE among them would fail.
    EXPECT_EQ(fired, std::vector<game::BUTTONSTATE>(12, game::BUTTONSTATE::PRESS));

    input.touchUp(finger, at);
    // Five frames pass, not one, so that a button still repeating would push the total beyond 12 +
    // 1 = 13.
    frames(5);
    ASSERT_EQ(fired.size(), 13u) << "no repeats once let go";
    EXPECT_EQ(fired.back(), game::BUTTONSTATE::RELEASE);
    game::InputManager::onInputEvent.unsubscribe(token);
}

// The stick floats to a thumb put down beside it in its zone, and that same thumb steers it:
// the press reached the UI before the stick came under it.
TEST_F(SandboxTest, AThumbBesideTheStickFloatsItThereAndSteersIt) {
    // The stick's resting place is measured below, so the scene first gets two frames to start and
    // lay itself out.
    frames(2);
    auto* base = object("FightControls/JoystickZone/Joystick")->getComponent<qv::RectTransform>();
    auto* movement = player()->getComponent<game::PlayerMovement>();
    const qv::Vec2 thumb{400, 420};
    // This is the precondition of the whole test: if the layout moved the stick under the thumb,
    // the floating could not be told from standing still.
    ASSERT_GT((base->screenRect().center() - thumb).magnitude(), 150.0f) << "beside the stick";
    qv::Input& input = qv::Input::of(rt);
    const int finger = input.unusedFingerId();
    input.touchDown(finger, thumb);
    frames(2);
    // The base must have moved by its centre: from more than 150 pixels away to less than one
    // pixel from the thumb.
    EXPECT_LT((base->screenRect().center() - thumb).magnitude(), 1.0f) << "floated to the thumb";
    // The offset is taken from the point where the thumb went down, which is now the stick's
    // centre, so a drag purely to the right must read as (1, 0).
    input.touchMove(finger, thumb + qv::Vec2{60, 0});
    frames(2);
    EXPECT_NEAR(movement->inputDirection.x, 1, 1e-4f);
    EXPECT_NEAR(movement->inputDirection.y, 0, 1e-4f);
    // The finger jumps from (60, 0) to (0, -50) about the centre. Measured from the centre this is
    // straight down, y = -1; measured from the finger's last place it would be (-60, -50), y about
    // -0.64, and fail.
    input.touchMove(finger, thumb + qv::Vec2{0, -50});
    frames(2);
    EXPECT_NEAR(movement->inputDirection.y, -1, 1e-4f) << "still the stick's finger";
    input.touchUp(finger, thumb + qv::Vec2{0, -50});
    frames(2);
    // The comparison is exact: after release no remnant of the last direction may be left, or the
    // fighter would keep walking.
    EXPECT_EQ(movement->inputDirection, qv::Vec2{}) << "let go, the stick springs back";
}

// Five announcements are expected in order: 1.0 at the start, 0.7 after losing 30, 0 after losing
// 70, 0 again for the blow at zero, and 0 for healing by nothing. So a call that leaves the health
// unchanged is announced too.
TEST_F(SandboxTest, HealthChangesAreAnnouncedAndEveryBlowAtZeroSendsDeathAgain) {
    // The type table is shared by the whole process, so the probe is registered just once even if
    // the test is run repeatedly. It has to be there before the component is added.
    if (!qv::types().of<DeathProbe>()) qv::types().addComponent<DeathProbe>("DeathProbe");
    qv::GameObject* player = object("Player");
    // The probe sits on the same object as the health component, since that object is the one that
    // receives the message.
    auto* probe = player->addComponent<DeathProbe>();
    auto* health = player->getComponent<game::HealthSystem>();
    ASSERT_NE(health, nullptr);
    std::vector<float> percentages;
    // One event serves all units and passes along whose health changed, so other units'
    // announcements are dropped here.
    auto token = game::HealthSystem::onHealthChange.subscribe([&](float p, qv::GameObject* go) {
        if (go == player) percentages.push_back(p);
    });
    // The subscription comes before the first frame, because the starting value is announced
    // during it and would otherwise be missed.
    frames(1);
    ASSERT_EQ(percentages, std::vector<float>{1.0f}) << "announced when the health starts";

    auto* bar = object("HUD/PlayerHealth/Fill")->getComponent<qv::Image>();
    // No frame runs between a blow and its checks: the bar, the announcement and the Death message
    // must all be done when the call returns. From 100, losing 30 leaves 0.7.
    health->SubstractHealth(30);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.7f);
    EXPECT_EQ(probe->deaths, 0);
    health->SubstractHealth(70);
    EXPECT_EQ(probe->deaths, 1);
    health->SubstractHealth(5);
    EXPECT_EQ(probe->deaths, 2) << "a blow at 0 sends Death again";
    // Health is held at the floor: 0 - 5 stays 0, so a later heal counts from 0 and not from a
    // debt.
    EXPECT_EQ(health->CurrentHp, 0);
    // Healing by 0 leaves the fighter at zero health, the one state in which a check made on
    // health alone would send Death by mistake.
    health->AddHealth(0);
    EXPECT_EQ(probe->deaths, 2) << "healing never sends Death";
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    // The size is asserted first, since the indices below would otherwise read past the end.
    ASSERT_EQ(percentages.size(), 5u);
    EXPECT_FLOAT_EQ(percentages[1], 0.7f);
    EXPECT_FLOAT_EQ(percentages[2], 0.0f);
    EXPECT_FLOAT_EQ(percentages[4], 0.0f);
    game::HealthSystem::onHealthChange.unsubscribe(token);
}

struct BandCase {
    // It becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    float z;         // where the fighter stands
    qv::Vec2 stick;  // the direction event, already of length 1 or 0
    // The world runs opposite to the stick here: stick x = 1 moves toward -x, and stick y = 1
    // moves toward -z, the back of the stage.
    int dx, dz;      // the sign of the move along x and z that follows
};

// Each case runs on a fixture object of its own, with the scene loaded anew, so no case inherits a
// position or a held direction from another.
class DepthBandTest : public SandboxTest, public ::testing::WithParamInterface<BandCase> {};

// The test compares the fighter's displacement, by sign, with the case. The band reaches from z =
// -2.5 to 2.5: outside it a push further out loses its depth part, and a push back in loses its
// sideways part.
TEST_P(DepthBandTest, TheDepthBandHoldsTheFighterAndLetsHimBackIn) {
    const BandCase& c = GetParam();
    qv::Transform* player = object("Player")->transform();
    player->setPosition({0, 0, c.z});
    frames(2);  // started and standing
    // The start is taken after the settling frames, so that a correction made while starting does
    // not count as movement.
    qv::Vec3 from = player->position();
    // The direction is raised directly and not through the joystick, so the movement gets exactly
    // the vector of the case.
    game::InputManager::DirectionEvent(c.stick, false);
    // From 2.7 the edge is 0.2 units away. Once back inside, a diagonal push would move the
    // fighter along x as well and spoil the cases that expect dx = 0.
    frames(8);  // short of crossing back into the band
    qv::Vec3 moved = player->position() - from;
    // Displacements up to 0.05 count as standing still, so small settling is not read as a
    // direction.
    auto sign = [](float d) { return d > 0.05f ? 1 : d < -0.05f ? -1 : 0; };
    EXPECT_EQ(sign(moved.x), c.dx) << moved.x;
    EXPECT_EQ(sign(moved.z), c.dz) << moved.z;
    // This is stricter than the sign test: a drift of 0.03 gives sign 0 and passes above, but
    // fails here.
    if (c.dz == 0) {
        EXPECT_NEAR(moved.z, 0, 1e-4) << "held exactly at its depth";
    }
    if (c.dx == 0) {
        EXPECT_NEAR(moved.x, 0, 1e-4);
    }
}

// One over the square root of two, so a diagonal push has length 1: 0.5 + 0.5.
const float kDiagonal = 0.70710678f;

// Behind the band means negative z. For example, at -2.7 the stick (0.707, -0.707) asks for -x and
// +z; +z leads back in, so the sideways part is dropped and the result is (0, 1). The last case
// stands exactly at 2.5, where walking along x must still work.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, DepthBandTest,
    ::testing::Values(
        BandCase{"InsideWalksAlongTheStage", 0, {1, 0}, -1, 0},
        BandCase{"InsideStepsIntoTheDepth", 0, {0, 1}, 0, -1},
        BandCase{"BehindTheBandPushingOutSlidesOnlyAlong", -2.7f, {kDiagonal, kDiagonal}, -1, 0},
        BandCase{"BehindTheBandPushingInStepsOnlyIn", -2.7f, {kDiagonal, -kDiagonal}, 0, 1},
        BandCase{"InFrontOfTheBandPushingOutSlidesOnlyAlong", 2.7f, {kDiagonal, -kDiagonal}, -1, 0},
        BandCase{"InFrontOfTheBandPushingInStepsOnlyIn", 2.7f, {kDiagonal, kDiagonal}, 0, -1},
        BandCase{"BehindTheBandPushingStraightInStepsIn", -2.7f, {0, -1}, 0, 1},
        BandCase{"InFrontOfTheBandPushingStraightInStepsIn", 2.7f, {0, 1}, 0, -1},
        BandCase{"BehindTheBandPushingStraightOutStaysPut", -2.7f, {0, 1}, 0, 0},
        BandCase{"ExactlyOnTheFrontEdgeWalksAlongIt", 2.5f, {1, 0}, -1, 0}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// Here the fighter starts inside, at -2.3, and is pushed for a full second, far longer than the
// 0.2 units to the edge need. Once over the edge his depth is held, so he may overshoot by no more
// than one frame's step.
TEST_F(SandboxTest, APushOutOfTheBandStopsAtItsEdgeAndAnyPushBackReturns) {
    qv::Transform* player = object("Player")->transform();
    // The diagonal push goes on sliding along x after the depth stops, while the straight one
    // leaves no movement at all. The straight one comes last, so the fighter is at rest just past
    // the edge for the check after the loop.
    for (qv::Vec2 out : {qv::Vec2{kDiagonal, kDiagonal}, qv::Vec2{0, 1}}) {
        player->setPosition({0, 0, -2.3f});
        frames(2);
        game::InputManager::DirectionEvent(out, false);
        frames(60);
        EXPECT_LE(player->position().z, -2.5f);
        EXPECT_GT(player->position().z, -2.53f) << "stopped in the step that crossed the edge";
    }
    // Straight back toward the band, with no sideways push, brings the fighter back in.
    game::InputManager::DirectionEvent({0, -1}, false);
    // The start is just beyond -2.5, so passing -2.3 proves that he crossed the edge and kept
    // walking inside.
    frames(30);
    EXPECT_GT(player->position().z, -2.3f);
}

// The marker takes its x from the rig but its depth and height from where the fighter stands. The
// half second beforehand lets the rig settle.
TEST_F(SandboxTest, TheMagicKickMarkerRidesTheRigOnTheFightersPlane) {
    frames(30);
    qv::Vec3 marker = object("CameraRig/MagicKickPoint")->transform()->position();
    qv::Vec3 player = object("Player")->transform()->position();
    EXPECT_NEAR(marker.z, 0, 0.05f);
    EXPECT_NEAR(marker.y, player.y, 0.05f);
    EXPECT_NEAR(marker.x, object("CameraRig")->transform()->position().x, 0.05f);
}

// A landscape screen films the fight as the rig holds it; an upright one raises the camera and
// tips it down so the fighter stands in the middle of the view, and the fight round it (4
// units to each side, where enemies wait) stays in view.
TEST_F(SandboxTest, AnUprightScreenLooksDownOnTheFighterInTheMiddleOfTheView) {
    qv::GameObject* rig = object("CameraRig");
    // The framing offset lives on this node between the rig and the camera, so the rig's own
    // movement can be compared with it separately.
    qv::Transform* mount = object("CameraRig/Framing")->transform();
    auto* camera = object("CameraRig/Framing/MainCamera")->getComponent<qv::Camera>();
    ASSERT_NE(camera, nullptr);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{720, 1280},
                        std::pair{1080, 2400}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        qv::Screen::setSize(w, h);
        // Half a second at each size lets the framing come to rest before it is measured.
        frames(30);
        // On a landscape screen the node must add nothing at all, hence the exact comparisons with
        // zero and identity.
        if (w > h) {
            EXPECT_EQ(mount->localPosition(), qv::Vec3::zero());
            EXPECT_EQ(mount->localRotation(), qv::Quat::identity());
            continue;
        }
        EXPECT_GT(mount->position().y, rig->transform()->position().y + 1);
        // The point looked for is 0.9 above the fighter's origin, at the height of his body and
        // not at his feet.
        const qv::Vec3 middle = object("Player")->transform()->position() + qv::Vec3{0, 0.9f, 0};
        const qv::Vec3 seen = camera->worldToViewportPoint(middle);
        // Viewport coordinates run from 0 to 1 across the screen, so this range is a strip around
        // the middle.
        EXPECT_GT(seen.y, 0.4f);
        EXPECT_LT(seen.y, 0.65f);
        // Width is what an upright screen lacks: 1080 by 2400 is the narrowest here, at 0.45 of
        // its height. Both side points must still fall between 0 and 1.
        for (float side : {-4.0f, 4.0f}) {
            const float x = camera->worldToViewportPoint(middle + qv::Vec3{side, 0, 0}).x;
            EXPECT_GT(x, 0.0f) << side;
            EXPECT_LT(x, 1.0f) << side;
        }
    }
    // The screen size is static and would carry over into the tests that follow.
    qv::Screen::setSize(1280, 720);
}

TEST_F(SandboxTest, TheCameraShakeLastsTimeTimesTime) {
    auto* shake = object("CameraRig/Framing/MainCamera")->getComponent<game::CamShake>();
    ASSERT_NE(shake, nullptr);
    qv::Transform* camera = shake->transform();
    // The component gets one frame to start before it is asked to shake.
    frames(1);
    shake->Shake(1);
    // Starting at -1 makes a camera that never moves fail the duration check, instead of passing
    // as one that stopped at frame 0.
    int lastMoved = -1, moved = 0;
    // 45 frames are three times the expected 15, so a shake that runs too long is seen as a late
    // lastMoved.
    for (int frame = 0; frame < 45; ++frame) {
        frames(1);
        if (camera->localPosition() != qv::Vec3{}) {
            lastMoved = frame;
            ++moved;
        }
    }
    // 0.5 s of curve time at 1/30 per frame of 1/60 s: 15 frames, a quarter of a second.
    EXPECT_NEAR(lastMoved, 14, 1);
    // Fifteen moved frames are expected; 12 leaves room for a few in which the offset happens to
    // be zero, yet rejects a camera that jumps just once.
    EXPECT_GE(moved, 12);
    EXPECT_EQ(camera->localPosition(), qv::Vec3{}) << "back in place";
}

// The clip a trigger starts from any state of the fighter's controller, or null.
const qv::AnimationClip* clipStartedBy(qv::Assets& assets, const std::string& trigger) {
    // The lookup goes from trigger to transition to state to clip, and a gap at any of these steps
    // gives null. The clip belongs to the assets, so callers must not delete it.
    auto* controller = assets.get<qv::AnimatorController>(qv::AssetKind::Controller, "Fighter");
    if (!controller) return nullptr;
    const qv::AnimatorParameter* p = controller->findParameter(trigger);
    // A parameter of the same name but another type is refused, as it could not be fired as a
    // trigger.
    if (!p || p->type != qv::AnimatorParameterType::Trigger) return nullptr;
    // Transitions with a second condition are passed over, because the trigger alone would not be
    // enough to take them. The first match whose state exists decides.
    for (const qv::AnimatorTransition& t : controller->transitions)
        if (t.fromAnyState() && t.conditions.size() == 1 && t.conditions[0].parameter == trigger)
            if (const qv::AnimatorState* state = controller->findState(t.to))
                return assets.get<qv::AnimationClip>(qv::AssetKind::AnimationClip,
                                                     state->clip.name);
    return nullptr;
}

// The times come in the order the clip lists its events, and callers take back() as the latest, so
// the events must be stored in time order. A clip without the function gives an empty vector.
std::vector<float> eventTimes(const qv::AnimationClip& clip, const std::string& function) {
    std::vector<float> times;
    for (const qv::AnimationEvent& e : clip.events)
        if (e.functionName == function) times.push_back(e.time);
    return times;
}

// For each attack three times must be in strict order: last hit, end of the step, Ready. With a
// duration of 0.3, a hit at exactly 0.3 already fails.
TEST_F(SandboxTest, EveryAttackPlaysAClipThatHitsBeforeItsStepEndsAndIsReadyAfter) {
    auto* combat = object("Player")->getComponent<game::PlayerCombat>();
    ASSERT_NE(combat, nullptr);
    std::vector<game::DamageObjectRef> attacks = combat->PunchCombo;
    attacks.insert(attacks.end(), combat->KickCombo.begin(), combat->KickCombo.end());
    attacks.insert(attacks.end(), combat->GRABCOMBO.begin(), combat->GRABCOMBO.end());
    for (auto& r : {combat->NEWKICK, combat->NEWKICK1, combat->NEWKICK2, combat->Big_punch,
                    combat->RunningPunch, combat->RunningKick, combat->GroundPunchData,
                    combat->GroundKickData, combat->grabCombo})
        attacks.push_back(r);
    // Nine records are added singly, so the three combos must supply the other ten. The fixed
    // total catches a combo that loads empty, which the loop would pass over silently.
    ASSERT_EQ(attacks.size(), 19u);
    qv::Assets& assets = qv::Assets::of(rt);
    for (const game::DamageObjectRef& attack : attacks) {
        ASSERT_NE(attack, nullptr);
        SCOPED_TRACE(attack->animTrigger);
        const qv::AnimationClip* clip = clipStartedBy(assets, attack->animTrigger);
        ASSERT_NE(clip, nullptr);
        std::vector<float> hits = eventTimes(*clip, "Check4Hit");
        ASSERT_FALSE(hits.empty());
        // The step's timer ends it (and starts a buffered step); the clip's own Ready comes
        // later, so it never cuts the next step short.
        EXPECT_LT(hits.back(), attack->duration);
        std::vector<float> ready = eventTimes(*clip, "Ready");
        // Exactly one Ready is required; a second, earlier one could free the fighter in the
        // middle of the step.
        ASSERT_EQ(ready.size(), 1u);
        EXPECT_GT(ready[0], attack->duration);
        EXPECT_GT(attack->damage, 0);
        EXPECT_GT(attack->CollSize, 0);
    }
    // For the jump kick just the link from trigger to clip is checked, not its times.
    EXPECT_NE(clipStartedBy(assets, combat->JumpKickData->animTrigger), nullptr);

    // The magic kick's trigger starts its leap, which starts the strike: the strike's clip
    // keeps the same rules.
    const qv::AnimationClip* leap = clipStartedBy(assets, "MAGICKICK");
    ASSERT_NE(leap, nullptr);
    EXPECT_EQ(eventTimes(*leap, "Call_DOAttack").size(), 1u);
    // The strike follows the leap and has no trigger passed to the lookup, so its clip is fetched
    // by name.
    auto* strike = assets.get<qv::AnimationClip>(qv::AssetKind::AnimationClip, "Fighter_MagicKick");
    ASSERT_NE(strike, nullptr);
    ASSERT_FALSE(eventTimes(*strike, "Check4Hit").empty());
    EXPECT_LT(eventTimes(*strike, "Check4Hit").back(), combat->MAGICKICK->duration);
    // Using at(0) makes a clip without Ready fail with an exception instead of reading past an
    // empty vector.
    EXPECT_GT(eventTimes(*strike, "Ready").at(0), combat->MAGICKICK->duration);
    for (const char* frees : {"Allow_Attack", "Reset_After_Magic_Kick"})
        EXPECT_EQ(eventTimes(*strike, frees).size(), 1u) << frees;
}

// The test gathers two sets, the ids on offer and the ids asked for, and requires the second to
// lie within the first. A listed sound that nobody asks for is allowed.
TEST_F(SandboxTest, EverySoundTheFighterAndTheClipsNameIsInTheSoundList) {
    auto* sounds = object("AudioPlayer")->getComponent<game::AudioPlayer>();
    ASSERT_NE(sounds, nullptr);
    std::set<std::string> listed;
    for (const game::AudioItem& item : sounds->AudioList) {
        EXPECT_FALSE(item.clip.empty()) << item.name;
        listed.insert(item.name);
    }
    // The ids the code names, the fighter's records and voices, and every clip's sound events.
    std::set<std::string> named{"FootStep", "EnemyDeath", "Drop", "EnemyGroundPunchHit",
                                "ButtonStart"};
    auto* combat = object("Player")->getComponent<game::PlayerCombat>();
    auto* movement = object("Player")->getComponent<game::PlayerMovement>();
    ASSERT_TRUE(combat && movement);
    std::vector<game::DamageObjectRef> attacks = combat->PunchCombo;
    attacks.insert(attacks.end(), combat->KickCombo.begin(), combat->KickCombo.end());
    attacks.insert(attacks.end(), combat->GRABCOMBO.begin(), combat->GRABCOMBO.end());
    // Unlike the timing test, this list includes the jump kick and the magic kick, since their hit
    // sounds are looked up in the same list.
    for (auto& r :
         {combat->JumpKickData, combat->NEWKICK, combat->NEWKICK1, combat->NEWKICK2,
          combat->Big_punch, combat->RunningPunch, combat->RunningKick, combat->GroundPunchData,
          combat->GroundKickData, combat->grabCombo, combat->MAGICKICK})
        attacks.push_back(r);
    for (const game::DamageObjectRef& attack : attacks)
        named.insert(attack->hitSFX);
    for (const std::string* id : {&combat->knockdownVoiceSFX, &combat->hitVoiceSFX,
                                  &combat->deathVoiceSFX, &combat->defenceHitSFX, &combat->dropSFX,
                                  &movement->jumpUpVoice, &movement->jumpLandVoice})
        named.insert(*id);
    qv::Assets& assets = qv::Assets::of(rt);
    int clips = 0;
    // An animation is loaded by its file name without the extension, wherever it lies below the
    // folder. A file that does not load as a clip is skipped and not counted.
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(std::string(QV_CONTENT_DIR) + "/animations"))
        if (file.path().extension() == ".json")
            if (auto* clip = assets.get<qv::AnimationClip>(qv::AssetKind::AnimationClip,
                                                           file.path().stem().string())) {
                ++clips;
                for (const qv::AnimationEvent& e : clip->events)
                    if (e.functionName == "PlaySFX") named.insert(e.stringParameter);
            }
    // Without this floor, a wrong or empty folder would add no ids and the test would pass for
    // lack of anything to check.
    EXPECT_GT(clips, 30);
    named.erase("");  // an empty id plays nothing
    // Missing ids are reported without stopping, so one run lists them all.
    for (const std::string& id : named)
        EXPECT_TRUE(listed.contains(id)) << "no sound \"" << id << "\" in the list";
}

// Every practice stage's widgets stay on the screen whatever its shape: on a phone held upright
// the health bar ran off the right edge (its canvas scaled by the height alone).
TEST(PracticeScreensTest, EveryWidgetOfEveryPracticeStageIsOnTheScreen) {
    // This test does not use the sandbox fixture, so it sets the data folder and registers the
    // game types itself. The temporary folder lives until the end of the body, after the default
    // has been restored.
    const qvtest::TempFolder data("qv-practice-screens");
    qv::setDataFolder(data.path());
    game::registerGameTypes();
    for (const char* scene : {"sandbox", "sandbox_bat", "sandbox_shooting", "sandbox_sword"}) {
        SCOPED_TRACE(scene);
        // Each stage gets its own runtime, so the widgets found below cannot come from the stage
        // before.
        qv::Runtime rt(1);
        qv::Assets::of(rt).setContentDir(QV_CONTENT_DIR);
        ASSERT_TRUE(qv::SceneManager::of(rt).load(scene));
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1080, 2340},
                            std::pair{2520, 1080}, std::pair{1024, 768}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
            qv::Screen::setSize(w, h);
            // One frame must pass after the size changes, so that the rectangles read below belong
            // to the new size.
            rt.tick(1.0f / 60);
            int widgets = 0;
            for (auto* rect : rt.findObjectsOfType<qv::RectTransform>()) {
                const qv::GameObject* go = rect->gameObject();
                // Rectangles without an image or a text draw nothing themselves, so containers may
                // reach past the screen without failing.
                if (!go->getComponent<qv::Image>() && !go->getComponent<qv::Text>()) continue;
                // At 720 wide, for example, a widget may start at -1 and end at 721.
                const qv::Rect r = rect->screenRect();
                // A full-screen layer may reach a pixel past the edge.
                EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 &&
                            r.y + r.height <= h + 1)
                    << qv::hierarchyPath(*go) << " leaves the screen";
                ++widgets;
            }
            // The floor holds for each size separately, so a stage that loads without its
            // interface cannot pass by having nothing to measure.
            EXPECT_GE(widgets, 5);
        }
    }
    qv::Screen::setSize(1280, 720);
    qv::setDataFolder(qv::defaultDataFolder());
}

// The parameter is a script's name, and each script plays in a scene loaded just for it.
class SandboxScriptTest : public SandboxTest, public ::testing::WithParamInterface<const char*> {};

// The script is played at 60 frames a second, its due steps before each tick. It must hold at
// least one expectation, so an empty script fails.
TEST_P(SandboxScriptTest, PlaysThroughWithEveryExpectationMet) {
    playScript(GetParam());
}

// The names are both file names without ".json" and test names, so they may hold just letters,
// digits and underscores. A new script runs only once it is added here.
INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxScriptTest,
                         ::testing::Values("punch_combo", "missed_step", "jump_kick", "facing",
                                           "joystick_rim"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace

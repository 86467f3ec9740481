// The grappling rope of the "Fly" move, the stretched line and the ring's random colour.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/pointer_event_data.h"
#include "game/level/GrapplingHook.h"
#include "game/level/LineRenderControl.h"
#include "game/level/Ring_Fight.h"
#include "game/player/UIButton.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::GrapplingHook;

// SetUp names this layer and passes it to the hook as a bit mask, 1 << 11 = 2048. The beams must
// be on it for the aim to find them.
constexpr int kBeamLayer = 11;

// A player body standing still under two beams, a hand aimed up at the first.
class RopeTest : public GameTest {
  protected:
    void SetUp() override {
        qv::LayerTable::define(kBeamLayer, "Environment");
        beamA = beam("BeamA", {0, 6, 0});
        beamB = beam("BeamB", {8, 6, 0});
        qv::GameObject* body = rt.createObject("Player");
        auto* rb = body->addComponent<qv::Rigidbody>();
        rb->useGravity = false;
        rb->isKinematic = true;  // the joint's pull is not what these tests look at
        qv::GameObject* model = rt.createObject("Model", body->transform());
        // The hand sits 1.5 above the player's origin, so a rope drawn from the hand can be told
        // apart from distances measured from the body.
        hand = rt.createObject("Hand", model->transform())->transform();
        hand->setLocalPosition({0, 1.5f, 0});
        aimAt({0, 1, 0});
        line = model->addComponent<qv::LineRenderer>();
        hook = model->addComponent<GrapplingHook>();
        hook->lr = qv::Ref<qv::LineRenderer>(line);
        hook->gunTip = qv::Ref<qv::Transform>(hand);
        hook->Raycast_Shooting_point = qv::Ref<qv::Transform>(hand);
        hook->player = qv::Ref<qv::Transform>(body->transform());
        hook->whatIsGrappleable = 1 << kBeamLayer;
        player = body;
    }

    qv::GameObject* beam(const std::string& name, qv::Vec3 at) {
        qv::GameObject* go = rt.createObject(name);
        go->layer = kBeamLayer;
        go->transform()->setPosition(at);
        go->addComponent<qv::BoxCollider>()->size = {1, 1, 1};
        return go;
    }
    // The up vector is +z because the tests aim within the x-y plane, and one of them aims
    // straight up. With +y as up, that aim would be parallel to it and the rotation undefined.
    void aimAt(qv::Vec3 direction) {
        hand->setRotation(qv::Quat::lookRotation(direction.normalized(), {0, 0, 1}));
    }

    qv::GameObject* player = nullptr;
    qv::GameObject* beamA = nullptr;
    qv::GameObject* beamB = nullptr;
    qv::Transform* hand = nullptr;
    qv::LineRenderer* line = nullptr;
    GrapplingHook* hook = nullptr;
};

TEST_F(RopeTest, TheRopeHangsFromWhereTheAimLands) {
    hook->start_rope();
    ASSERT_TRUE(hook->IsGrappling());
    rt.tick(kFrame);
    // The beam's centre is at height 6 and its box is 1 high, so a ray from below meets it at 6 -
    // 0.5 = 5.5.
    const qv::Vec3 under = {0, 5.5f, 0};  // the underside of the first beam
    EXPECT_TRUE(qvtest::near(hook->GetGrapplePoint(), under, 1e-3f));
    qv::SpringJoint* joint = hook->joint.get();
    ASSERT_NE(joint, nullptr);
    // The hook is on the model, but the joint must land on the object its player field refers to,
    // which is the one with the Rigidbody.
    EXPECT_EQ(joint->gameObject(), player);
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor);
    EXPECT_TRUE(qvtest::near(joint->connectedAnchor, under, 1e-3f));
    // Both limits are multiples of the 5.5 between the player's origin and the point, not of the 4
    // between hand and point. The maximum is 5.5 / 0.85, about 6.47.
    EXPECT_NEAR(joint->maxDistance, 5.5f / 0.85f, 1e-3f);
    EXPECT_NEAR(joint->minDistance, 5.5f * 100, 1e-2f);
    EXPECT_FLOAT_EQ(joint->spring, 4.5f);
    EXPECT_FLOAT_EQ(joint->damper, 7);
    EXPECT_FLOAT_EQ(joint->massScale, 4.5f);
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_TRUE(qvtest::near(line->getPosition(0), hand->position(), 1e-4f));
    EXPECT_TRUE(qvtest::near(line->getPosition(1), under, 1e-3f));

    // A second start keeps the one joint.
    hook->start_rope();
    rt.tick(kFrame);
    EXPECT_EQ(player->getComponents<qv::SpringJoint>().size(), 1u);
}

TEST_F(RopeTest, TheAimIsRenewedEveryFrameAndNothingToAimAtKeepsTheLastAttachment) {
    hook->start_rope();
    rt.tick(kFrame);
    // From the hand at (0, 1.5) to the second beam's centre at (8, 6) the offset is (8, 4.5). The
    // ray enters the beam's near face at x = 7.5 and a height of about 5.7, hence the check for x
    // above 7.
    aimAt({8, 4.5f, 0});  // towards the second beam
    rt.tick(kFrame);
    const qv::Vec3 second = hook->GetGrapplePoint();
    EXPECT_GT(second.x, 7);
    EXPECT_TRUE(qvtest::near(hook->joint->connectedAnchor, second, 1e-4f));

    // This ray runs to the left, well below the first beam, and meets nothing. A miss must leave
    // the point, the joint's anchor and the drawn line as they were, and must not end the rope.
    aimAt({-1, 0.2f, 0});  // at nothing
    rt.tick(kFrame);
    rt.tick(kFrame);
    EXPECT_TRUE(hook->rooped);
    EXPECT_TRUE(qvtest::near(hook->GetGrapplePoint(), second, 1e-5f));
    EXPECT_TRUE(qvtest::near(hook->joint->connectedAnchor, second, 1e-5f));
    EXPECT_TRUE(qvtest::near(line->getPosition(1), second, 1e-5f)) << "still drawn to it";
}

TEST_F(RopeTest, AnEndedRopeKeepsItsJointUntilItIsLetGo) {
    hook->start_rope();
    rt.tick(kFrame);
    const qv::Vec3 attached = hook->GetGrapplePoint();
    const qv::Vec3 drawnFrom = line->getPosition(0);
    // Both the aim and the hand are moved after the rope has ended. A hook still renewing would
    // jump to the second beam, and one still drawing would move the line's start, so the frames
    // below would show either.
    hook->endrope();
    aimAt({8, 4.5f, 0});
    hand->setLocalPosition({0, 1.0f, 0});
    for (int i = 0; i < 10; ++i)
        rt.tick(kFrame);
    EXPECT_TRUE(hook->IsGrappling()) << "endrope alone keeps the joint";
    EXPECT_TRUE(qvtest::near(hook->GetGrapplePoint(), attached, 1e-5f)) << "no more renewing";
    EXPECT_TRUE(qvtest::near(line->getPosition(0), drawnFrom, 1e-5f)) << "no more drawing";

    hook->StopGrapple();
    EXPECT_FALSE(hook->IsGrappling());
    EXPECT_EQ(line->positionCount(), 0);
    // IsGrappling and the line must change at once, while the joint component is looked for only
    // after a further frame.
    rt.tick(kFrame);
    EXPECT_TRUE(player->getComponents<qv::SpringJoint>().empty());
}

TEST_F(RopeTest, LettingGoOfTheFlyButtonEndsTheRope) {
    hook->start_rope();
    rt.tick(kFrame);
    qv::GameObject* go = rt.createObject("FlyButton");
    auto* button = go->addComponent<game::UIButton>();
    button->actionDown = "Fly";
    button->actionUp = "Fly";
    // The test never gives the button a hook. It runs one frame before the touch, and the last
    // check confirms that the button found the hook itself.
    rt.tick(kFrame);
    qv::PointerEventData finger;
    button->onPointerDown(finger);
    EXPECT_TRUE(hook->rooped) << "pressing only raises the move";
    button->onPointerUp(finger);
    EXPECT_FALSE(hook->rooped);
    EXPECT_FALSE(hook->IsGrappling());
    EXPECT_EQ(button->grappling.get(), hook) << "the button found the hook by its type";
}

TEST_F(RopeTest, AFlyButtonLetGoOfBeforeTheRopeWentOutLeavesItIn) {
    // A quick tap: the release comes before the swing's animation puts the rope out.
    hook->StopGrapple();
    // Releasing with no rope out is remembered and cancels the next start_rope. That start uses
    // the release up, so the one after it attaches normally.
    hook->endrope();
    hook->start_rope();
    rt.tick(kFrame);
    EXPECT_FALSE(hook->IsGrappling());
    EXPECT_FALSE(hook->rooped);
    EXPECT_TRUE(player->getComponents<qv::SpringJoint>().empty());
    // The next swing, held, puts it out as usual.
    hook->start_rope();
    EXPECT_TRUE(hook->IsGrappling());
}

TEST_F(GameTest, ALineReachesItsTargetAndFacesIt) {
    qv::GameObject* go = rt.createObject("Line");
    go->transform()->setPosition({1, 2, 3});
    auto* l = go->addComponent<qv::LineRenderer>();
    l->useWorldSpace = false;
    auto* control = go->addComponent<game::LineRenderControl>();
    qv::GameObject* target = rt.createObject("Target");
    target->transform()->setPosition({4, 6, 3});
    control->target = qv::Ref<qv::GameObject>(target);
    control->mat = {"Rope"};
    rt.tick(kFrame);
    ASSERT_GE(l->positionCount(), 2);
    // The offset from (1, 2, 3) to (4, 6, 3) is (3, 4, 0), with a length of 5. In local space the
    // end is therefore 5 along +z, and only the object's rotation brings it to the target, which
    // the check on worldPositions covers.
    EXPECT_TRUE(qvtest::near(l->getPosition(1), {0, 0, 5}, 1e-4f));
    EXPECT_EQ(l->material.name, "Rope");
    EXPECT_TRUE(qvtest::near(l->worldPositions()[1], {4, 6, 3}, 1e-3f)) << "it looks at the target";
}

// Colours 0..2; only the first has an image.
struct RingRun {
    qv::Color colour;
    bool imageShown = false;
    bool otherShown = false;
};
// Each run has a Runtime of its own, so the seed decides the colour. The result holds plain values
// because every object made here is gone when the function returns.
RingRun startRing(uint32_t seed, size_t images) {
    qv::Runtime rt(seed);
    qv::GameObject* ring = rt.createObject("Ring");
    // The ring stays inactive until its colours and images are filled in, so that its start-up
    // code does not run on empty lists.
    ring->setActive(false);
    auto* mesh = ring->addComponent<qv::MeshRenderer>();
    auto* fight = ring->addComponent<game::Ring_Fight>();
    fight->Color_of_ring = {qv::Color::red(), qv::Color::green(), qv::Color::blue()};
    std::vector<qv::GameObject*> shown;
    for (size_t i = 0; i < images; ++i) {
        qv::GameObject* image = rt.createObject("Image" + std::to_string(i));
        shown.push_back(image);
        fight->Ring_image.push_back(qv::Ref<qv::GameObject>(image));
    }
    ring->setActive(true);
    rt.tick(1.0f / 60);
    RingRun run{mesh->color, !shown.empty() && shown[0]->activeSelf(), false};
    for (size_t i = 1; i < shown.size(); ++i)
        run.otherShown |= shown[i]->activeSelf();
    EXPECT_TRUE(mesh->overrideColor);
    return run;
}

TEST(RingFightTest, FewerImagesThanColoursShowsOnlyAnImageThatExists) {
    // These tests use no fixture, so the game's types are registered here.
    game::registerGameTypes();
    int seen[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const RingRun run = startRing(seed, 1);
        // Anything that is neither red nor green falls through to 2, so the check below makes sure
        // it really is blue and not an unexpected colour.
        const int index = run.colour == qv::Color::red()     ? 0
                          : run.colour == qv::Color::green() ? 1
                                                             : 2;
        if (index == 2) {
            EXPECT_EQ(run.colour, qv::Color::blue());
        }
        ++seen[index];
        EXPECT_EQ(run.imageShown, index == 0) << "the image goes with the first colour only";
    }
    // With three equally likely colours, 30 draws would miss one of them about once in 60,000
    // times. The seeds are fixed, so the outcome is the same on every run.
    for (int n : seen)
        EXPECT_GT(n, 0) << "every colour is drawn";

    // A full set shows exactly the drawn colour's image.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        const RingRun run = startRing(seed, 3);
        EXPECT_EQ(run.imageShown, run.colour == qv::Color::red());
        if (run.colour == qv::Color::red()) {
            EXPECT_FALSE(run.otherShown);
        }
    }
}

}  // namespace
}  // namespace gametest

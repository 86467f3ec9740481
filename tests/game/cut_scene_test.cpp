// The opening cut-scene's actor on a course of tagged triggers and contacts, its cameras and
// the fader's hand-over to play.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "game/level/CameraFollowCut.h"
#include "game/level/CameraFollowCutscene.h"
#include "game/level/CutSceneController.h"
#include "game/level/FaderController.h"
#include "game/level/cutscenetemp.h"
#include "game/level/overlay_alpha_by_clip.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::CutSceneController;

// Tests lay out an actor and its course, step the runtime and then read the body's velocity, the
// controller's flags and the animator. The pointers below refer to the actor made last, since
// makeActor sets them anew on each call.
class CutSceneTest : public GameTest {
  protected:
    // The actor: a mover with its own body (the body the controller drives) and a model child.
    CutSceneController* makeActor(bool allowed = true, bool withAnimator = true,
                                  qv::Vec3 at = {0, 10, 0}) {
        actor = rt.createObject("Actor");
        // The actor stays off while it is put together. The opening jump happens as it is switched
        // on and depends on the permission and the animator reference, so both must be in place
        // before setActive(true) below.
        actor->setActive(false);
        actor->transform()->setPosition(at);
        body = actor->addComponent<qv::Rigidbody>();
        // With no gravity a velocity given by the controller stays as it was set, so tests can
        // compare it closely. The ground test switches gravity on for itself.
        body->useGravity = false;
        body->freezeRotation = true;
        actor->addComponent<qv::CapsuleCollider>();
        // A child of its own, so the model can be rolled while the body stays upright.
        model = rt.createObject("Model", actor->transform());
        animator = model->addComponent<qv::Animator>();
        animator->controller = {"CutSceneTest"};
        auto* cut = actor->addComponent<CutSceneController>();
        cut->Player = qv::Ref<qv::GameObject>(actor);
        // Leaving the reference empty does not remove the model's animator, so a test can still
        // check that its parameters were left alone.
        if (withAnimator) cut->Player_Animator = qv::Ref<qv::Animator>(animator);
        cut->IS_CutScene_Allowed = allowed;
        fader = rt.createObject("Fader");
        // Off from the start, so a test can see the moment when the controller switches it on.
        fader->setActive(false);
        cut->Fader = qv::Ref<qv::GameObject>(fader);
        actor->setActive(true);
        return cut;
    }

    // A tagged box; a trigger unless `solid`.
    qv::GameObject* mark(const std::string& tag, qv::Vec3 at, qv::Vec3 size, bool solid = false) {
        qv::GameObject* go = rt.createObject(tag);
        // Off until the tag, place and shape are set, so the box enters the scene complete.
        go->setActive(false);
        go->tag = tag;
        go->transform()->setPosition(at);
        auto* box = go->addComponent<qv::BoxCollider>();
        box->size = size;
        box->isTrigger = !solid;
        go->setActive(true);
        return go;
    }

    // Enough frames for two physics steps, so contacts are seen.
    void step() { run(0.05f); }
    // The half rounds to the nearest whole frame instead of cutting down: 0.05 s gives 3 frames
    // and 0.85 s gives 51, even if the product comes out slightly below 51.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            rt.tick(kFrame);
    }

    qv::GameObject* actor = nullptr;
    qv::GameObject* model = nullptr;
    qv::GameObject* fader = nullptr;
    qv::Rigidbody* body = nullptr;
    qv::Animator* animator = nullptr;
};

TEST_F(CutSceneTest, TheOpeningJumpNeedsPermissionABodyAndAnAnimator) {
    struct Case {
        bool allowed, withAnimator, jumps;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.allowed << c.withAnimator);
        makeActor(c.allowed, c.withAnimator);
        // No tick has run yet: the jump is in the body's velocity as soon as makeActor has
        // switched the actor on.
        EXPECT_TRUE(qvtest::near(body->velocity(), c.jumps ? qv::Vec3{0, 5, 0} : qv::Vec3{}));
        EXPECT_EQ(animator->getBool("FIrstJump"), c.jumps);
        // The fader is not a child of the actor, so each must be destroyed for the next case to
        // start clean.
        rt.destroyImmediate(actor);
        rt.destroyImmediate(fader);
    }
}

TEST_F(CutSceneTest, TheSecondJumpFiresOnceEvenWhenTheActorPassesItsTriggerAgain) {
    CutSceneController* cut = makeActor(true, true, {0, 0, -3});
    cut->runSpeed = 4;
    mark("SecondJumpPoint", {0, 0, 0}, {2, 3, 1});
    cut->On_Ground = true;
    // Replaces the opening jump's upward 5, so the 8 read below comes from the second jump alone.
    // The forward 4 is runSpeed.
    body->setVelocity({0.5f, 0, 0});
    actor->transform()->setPosition({0, 0, 0});  // into the trigger
    step();
    EXPECT_TRUE(cut->OnceSecondJump);
    EXPECT_FALSE(cut->On_Ground);
    EXPECT_TRUE(animator->getBool("SecondJump"));
    EXPECT_NEAR(body->velocity().y, 8, 0.3f);
    EXPECT_NEAR(body->velocity().z, 4, 1e-4f);

    // Out and through again, running.
    animator->resetTrigger("SecondJump");
    // The trigger reaches only 0.5 either side of z 0, so at -3 the actor is well outside and its
    // return is a new entry.
    actor->transform()->setPosition({0, 0, -3});
    body->setVelocity({});
    step();
    cut->On_Ground = false;
    body->setVelocity({});
    actor->transform()->setPosition({0, 0, 0});
    step();
    // The animator's trigger was reset after the first leap, so only a second one could set it.
    // The velocity, cleared just before the entry, must stay at zero as well.
    EXPECT_FALSE(animator->getBool("SecondJump")) << "no second leap";
    EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
}

TEST_F(CutSceneTest, GroundRunsTheActorForwardAndTheWallsGlideItAlongThem) {
    CutSceneController* cut = makeActor(true, true, {0, 1.5f, 0});
    // The middle of the body is now 0.9 above the actor's origin. The roll further down is checked
    // about that point.
    actor->getComponent<qv::CapsuleCollider>()->center = {0, 0.9f, 0};
    body->useGravity = true;
    cut->runSpeed = 5;
    // The top of the box is at y 0 and its far edge at z 20. Two seconds at speed 5 cover at most
    // 10, so the actor cannot run off before it is checked.
    mark("ground", {0, -0.5f, 0}, {4, 1, 40}, true);
    run(2.0f);  // the opening jump, and down
    EXPECT_TRUE(cut->On_Ground);
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_NEAR(body->velocity().z, 5, 1e-3f) << "running along the world's forward";

    // A left-wall contact: gravity off, a glide to the first wall point, rolled left.
    qv::GameObject* wallPoint = rt.createObject("FirstSidewall");
    wallPoint->transform()->setPosition(actor->transform()->position() + qv::Vec3{-3, 2, 0});
    cut->FirstSidewall = qv::Ref<qv::GameObject>(wallPoint);
    cut->On_Ground = false;
    body->setVelocity({});
    const qv::Vec3 from = actor->transform()->position();
    // A solid box, since the controller takes walls from contacts and not from triggers. Its near
    // face is 0.4 ahead of the actor's origin, close enough to touch an actor that stands still.
    mark("SideLeftJump", from + qv::Vec3{0, 0, 0.6f}, {2, 2, 0.4f}, true);
    step();
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(cut->MoveTowardsFirstLeftWall);
    EXPECT_TRUE(animator->getBool("SecondJump"));
    run(0.5f);
    const qv::Vec3 moved = actor->transform()->position() - from;
    EXPECT_LT(moved.x, -1.0f);
    EXPECT_GT(moved.y, 0.6f);
    // Angles are read from 0 to 360, so a roll of -30 degrees shows as 330. A value between 330
    // and 359 means the model has begun to roll left and is still on its way.
    EXPECT_LT(model->transform()->localEulerAngles().z, 359.0f);
    EXPECT_GT(model->transform()->localEulerAngles().z, 330.0f) << "rolled towards -30 degrees";
    // Turned about the body's middle: the feet swing out towards the wall (-x), the head away.
    const qv::Vec3 middle = actor->transform()->position() + qv::Vec3{0, 0.9f, 0};
    EXPECT_LT(model->transform()->position().x, actor->transform()->position().x - 0.2f);
    EXPECT_TRUE(qvtest::near(model->transform()->transformPoint({0, 0.9f, 0}), middle, 1e-3f))
        << "the middle of the body stays where the body is";
    run(2.0f);
    // The glide has to end at the point and hold there; one that kept its speed would be far past
    // it by now.
    EXPECT_TRUE(
        qvtest::near(actor->transform()->position(), wallPoint->transform()->position(), 0.05f));

    // The wall's far end: the glide stops and the actor runs on.
    mark("SideRightJump", actor->transform()->position() + qv::Vec3{-0.6f, 0, 0}, {0.4f, 2, 2},
         true);
    step();
    EXPECT_FALSE(cut->MoveTowardsFirstLeftWall);
    EXPECT_NEAR(body->velocity().z, 5, 0.5f);
}

TEST_F(CutSceneTest, TheLastJumpGlidesToTheEndAndSwitchesTheFaderOnASecondLater) {
    CutSceneController* cut = makeActor(true, true, {0, 4, 0});
    qv::GameObject* end = rt.createObject("End");
    // The end is about 5.66 away (4 down and 4 forward). A glide of 5 units a second does not
    // arrive within its second, so the distance measured at the end shows the speed and not the
    // place of the end point.
    end->transform()->setPosition({0, 0, 4});
    cut->End = qv::Ref<qv::GameObject>(end);
    body->setVelocity({});  // no opening jump here
    mark("JumpToGamePlay", {0, 4, 0}, {2, 3, 2});
    step();
    EXPECT_TRUE(cut->ISEnd);
    EXPECT_TRUE(animator->getBool("SecondJump"));
    // With the 0.05 s of step() this comes to 0.9 s, and the next run to 1.05 s, so the switch at
    // one second falls between the two checks.
    run(0.85f);
    EXPECT_FALSE(fader->activeSelf());
    EXPECT_TRUE(cut->ISEnd);
    run(0.15f);
    EXPECT_FALSE(cut->ISEnd);
    EXPECT_TRUE(fader->activeSelf());
    const float travelled = qv::Vec3::distance(actor->transform()->position(), {0, 4, 0});
    EXPECT_NEAR(travelled, 5, 0.3f) << "5 units a second for the second";
}

// Leaving the last wall rolled, the actor straightens up on the way down into the arena.
TEST_F(CutSceneTest, TheDropIntoTheArenaTurnsTheActorUprightAgain) {
    CutSceneController* cut = makeActor(true, true, {0, 4, 0});
    actor->getComponent<qv::CapsuleCollider>()->center = {0, 0.9f, 0};
    qv::GameObject* end = rt.createObject("End");
    end->transform()->setPosition({0, 0, 4});
    cut->End = qv::Ref<qv::GameObject>(end);
    body->setVelocity({});
    model->transform()->setLocalRotation(qv::Quat::euler(0, 0, 30));
    // This offset belongs to the roll above. Turning 30 degrees about the feet carries the middle
    // from (0, 0.9) to (-0.45, 0.78), and adding (0.45, 0.12) brings it back to where the body is.
    model->transform()->setLocalPosition({0.45f, 0.12f, 0});
    mark("JumpToGamePlay", {0, 4, 0}, {2, 3, 2});
    step();
    ASSERT_TRUE(cut->ISEnd);
    // Together with step() this makes one second, the length of the glide, so the turn must be all
    // but finished by the hand-over.
    run(0.95f);
    EXPECT_LT(qv::Quat::angle(model->transform()->localRotation(), qv::Quat::identity()), 2.0f);
    EXPECT_TRUE(qvtest::near(model->transform()->localPosition(), {}, 0.05f))
        << "the feet back under the body";
}

TEST_F(CutSceneTest, TheSimplerActorFallsAfterTheLastWallAndCallsTheFaderOnLanding) {
    qv::GameObject* simple = rt.createObject("Simple");
    simple->transform()->setPosition({0, 3, 0});
    // The actor gets no Rigidbody here. The component adds one when the wall is met, and the test
    // reads its absence as still standing.
    simple->addComponent<qv::CapsuleCollider>();
    auto* anim = simple->addComponent<qv::Animator>();
    anim->controller = {"CutSceneTest"};
    auto* temp = simple->addComponent<game::cutscenetemp>();
    qv::GameObject* hand = rt.createObject("HandOver");
    hand->setActive(false);
    temp->Fader = qv::Ref<qv::GameObject>(hand);
    // A kinematic mover carries the trigger along (the engine reports triggers to bodies).
    qv::GameObject* wall = mark("LastWall", {0, 3, 3}, {2, 3, 1});
    auto* carrier = wall->addComponent<qv::Rigidbody>();
    carrier->isKinematic = true;
    mark("lastground", {0, -0.5f, 0}, {6, 1, 6}, true);
    run(0.5f);
    EXPECT_EQ(simple->getComponent<qv::Rigidbody>(), nullptr) << "standing until the wall";
    wall->transform()->setPosition({0, 3, 0});
    step();
    auto* fell = simple->getComponent<qv::Rigidbody>();
    ASSERT_NE(fell, nullptr);
    // Without the constraint the falling capsule could tip over.
    EXPECT_TRUE(qv::hasConstraint(fell->constraints, qv::RigidbodyConstraints::FreezeRotation));
    // Taking the wall away and bringing it back makes a second entry, which must not add another
    // body.
    wall->transform()->setPosition({0, 3, 3});
    step();
    wall->transform()->setPosition({0, 3, 0});
    step();
    EXPECT_EQ(simple->getComponents<qv::Rigidbody>().size(), 1u) << "one body, however often";
    // Gives the fall two seconds at most. While the fader is still off "last" must be unset, so
    // the landing animation and the fader have to come within the same frame.
    for (int i = 0; i < 120 && !hand->activeSelf(); ++i) {
        rt.tick(kFrame);
        if (!hand->activeSelf()) {
            EXPECT_FALSE(anim->getBool("last")) << "not landed yet";
        }
    }
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(anim->getBool("last")) << "it lands, then the fader comes";
}

TEST_F(GameTest, TheCutSceneCamerasCloseAnEighthOfTheWayEachStepAndLookAtTheActor) {
    qv::GameObject* target = rt.createObject("Actor");
    target->transform()->setPosition({0, 0, 10});
    // Two component types are held to the same numbers, each with a fresh camera at the origin.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        qv::GameObject* cam = rt.createObject("Camera");
        const qv::Ref<qv::Transform> follow(target->transform());
        if (kind == 0) {
            auto* c = cam->addComponent<game::CameraFollowCut>();
            c->target = follow;
            c->offset = {0, 2, -8};
        } else {
            auto* c = cam->addComponent<game::CameraFollowCutscene>();
            c->target = follow;
            c->offset = {0, 2, -8};
        }
        rt.tick(0.02f);  // one physics step
        // From the origin an eighth of the way to (0, 2, 2).
        EXPECT_TRUE(qvtest::near(cam->transform()->position(), {0, 0.25f, 0.25f}, 1e-4f));
        // The direction is taken from the camera's new place, so it must turn after it has moved.
        // A look from the origin would be (0, 0, 1), about 0.026 off in y and far outside the
        // tolerance.
        const qv::Vec3 toTarget = (qv::Vec3{0, 0, 10} - cam->transform()->position()).normalized();
        EXPECT_TRUE(qvtest::near(cam->transform()->forward(), toTarget, 1e-4f));
        rt.destroyImmediate(cam);
    }
}

TEST_F(GameTest, TheFadersAnimationCoversTheScreenHandsOverAndGoes) {
    // The hand-over switches the cut-scene off and the level's objects on.
    qv::GameObject* cutScene = rt.createObject("CutScene");
    // The order matters: the references below are filled by index, camera first and waves last.
    std::vector<qv::GameObject*> level;
    for (const char* name : {"Camera", "Panel", "Joystick", "Waves"}) {
        level.push_back(rt.createObject(name));
        level.back()->setActive(false);
    }
    qv::GameObject* go = rt.createObject("Fader");
    go->setActive(false);
    auto* image = go->addComponent<qv::Image>();
    auto* animator = go->addComponent<qv::Animator>();
    animator->controller = {"CutSceneFaderTest"};
    auto* cover = go->addComponent<game::overlay_alpha_by_clip>();
    cover->overlay = qv::Ref<qv::Image>(image);
    // Pairs of time and alpha: the cover is full from 0.5 s to 1 s and gone at 1.5 s. The
    // hand-over at 0.75 s falls within the full part.
    cover->alpha.keys = {{0, 0}, {0.5f, 1}, {1, 1}, {1.5f, 0}};
    auto* hand = go->addComponent<game::FaderController>();
    hand->CutSCene = qv::Ref<qv::GameObject>(cutScene);
    hand->Camera_OBJ = qv::Ref<qv::GameObject>(level[0]);
    hand->ingAMEpANEL = qv::Ref<qv::GameObject>(level[1]);
    hand->JoyStick = qv::Ref<qv::GameObject>(level[2]);
    hand->EnemyWaveSystem = qv::Ref<qv::GameObject>(level[3]);
    go->setActive(true);

    float covered = 0;
    for (int i = 0; i < 45; ++i)
        rt.tick(kFrame);  // 0.75 s: the clip's event is at 0.75 s
    covered = image->color.a;
    EXPECT_GT(covered, 0.99f);
    // One more frame puts the clock past the event, however the sum of 45 steps was rounded.
    rt.tick(kFrame);
    EXPECT_FALSE(cutScene->activeSelf()) << "the cut-scene goes while the screen is covered";
    for (qv::GameObject* on : level)
        EXPECT_TRUE(on->activeSelf()) << on->name;
    // This brings the clock to about 1.27 s. An even fall from 1 at 1 s to 0 at 1.5 s would give
    // about 0.47 here, well under the limit.
    for (int i = 0; i < 30; ++i)
        rt.tick(kFrame);
    EXPECT_LT(image->color.a, 0.7f) << "clearing";
    for (int i = 0; i < 60 && go->activeSelf(); ++i)
        rt.tick(kFrame);
    EXPECT_FALSE(go->activeSelf()) << "the fader switches itself off at the end";
}

}  // namespace
}  // namespace gametest

/*
 * Runs spring and character joints in a live Runtime and checks how the bodies move. The spring
 * tests make bodies with ball(), add a joint to one, set its fields and then call step(), which
 * ticks one 0.02 s physics step, so 50 steps make a second. Settings go in before the first step,
 * since that step already acts on them. The last test takes no step and checks instead that
 * components can be found by type name, added and removed.
 */
#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/spring_joint.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

using JointsTest = PhysicsFixture;

// Takes the runtime as a parameter because a free function cannot reach the fixture's rt.
Rigidbody* ball(Runtime& rt, const char* name, Vec3 position) {
    GameObject* go = rt.createObject(name);
    go->transform()->setPosition(position);
    Rigidbody* body = go->addComponent<Rigidbody>();
    go->addComponent<SphereCollider>()->radius = 0.25f;
    return body;
}

TEST_F(JointsTest, SpringHoldsABodyWithinItsMaximumDistance) {
    Rigidbody* body = ball(rt, "Weight", {0, 7, 0});
    auto* joint = body->gameObject()->addComponent<SpringJoint>();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = {0, 8, 0};
    joint->maxDistance = 1;
    joint->spring = 200;
    joint->damper = 5;
    step(300);
    float distance = Vec3::distance(body->position(), {0, 8, 0});
    // Hanging: stretched past the limit just far enough to carry its weight.
    EXPECT_GT(distance, 1.0f);
    EXPECT_LT(distance, 1.2f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(JointsTest, WithinTheLimitsTheSpringRests) {
    Rigidbody* body = ball(rt, "Free", {0, 5, 0});
    body->useGravity = false;
    auto* joint = body->gameObject()->addComponent<SpringJoint>();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = {0, 5, 0};
    joint->maxDistance = 2;
    body->setVelocity({1, 0, 0});
    step(25);  // half a metre: inside the limit, no pull
    // The body drifts 0.5 m of the 2 m allowed. The tight tolerance rules out damping as well as
    // pull inside the limit.
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-6f);
}

TEST_F(JointsTest, MinimumAboveMaximumActsAsARope) {
    // How the grappling hook sets its joint: minimum far above the maximum.
    Rigidbody* body = ball(rt, "Swinger", {4, 2, 0});
    body->useGravity = false;
    auto* joint = body->gameObject()->addComponent<SpringJoint>();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = {0, 2, 0};
    joint->maxDistance = 1;
    // At 4 m the body is both past the maximum of 1 and short of the minimum of 100. The maximum
    // must win; if the minimum did, the body would be driven outwards.
    joint->minDistance = 100;
    joint->spring = 4.5f;
    joint->damper = 7;
    joint->massScale = 4.5f;
    step(250);
    EXPECT_LT(Vec3::distance(body->position(), {0, 2, 0}), 1.5f) << "pulled in, not pushed out";
}

TEST_F(JointsTest, AutomaticAnchorKeepsTheStartingDistance) {
    Rigidbody* anchorBody = ball(rt, "Post", {0, 3, 0});
    anchorBody->isKinematic = true;
    Rigidbody* body = ball(rt, "Load", {2, 3, 0});
    body->useGravity = false;
    auto* joint = body->gameObject()->addComponent<SpringJoint>();
    joint->connectedBody = anchorBody;
    joint->spring = 50;
    // The anchor is worked out during this step: load (2, 3, 0) minus post (0, 3, 0) gives (2, 0,
    // 0).
    step();
    // The connected anchor was put where this body's anchor was, in the post's space.
    EXPECT_EQ(joint->connectedAnchor, (Vec3{2, 0, 0}));
    // Moving the post drags the load along.
    for (int i = 1; i <= 100; ++i) {
        anchorBody->movePosition({0, 3, 0.03f * static_cast<float>(i)});
        step();
    }
    // The post has gone 0.03 * 100 = 3 m along z; the load may lag, but by less than half of that.
    EXPECT_GT(body->position().z, 1.5f);
}

TEST_F(JointsTest, MassScaleSharesTheSpringBetweenBodies) {
    Rigidbody* a = ball(rt, "A", {0, 3, 0});
    Rigidbody* b = ball(rt, "B", {3, 3, 0});
    for (Rigidbody* r : {a, b})
        r->useGravity = false;
    auto* joint = a->gameObject()->addComponent<SpringJoint>();
    joint->connectedBody = b;
    joint->autoConfigureConnectedAnchor = false;
    joint->maxDistance = 1;
    joint->massScale = 3;  // A counts as a third of its mass
    step();
    // Both bodies have the same mass and get equal, opposite impulses, so a third of the mass
    // gives A three times B's speed, with the sign turned.
    EXPECT_NEAR(a->velocity().x, -3.0f * b->velocity().x, 1e-5f);
    EXPECT_GT(a->velocity().x, 0.0f);
}

TEST_F(JointsTest, JointsAreContentComponentsTheRagdollSwitchCanAddAndRemove) {
    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                             "MeshCollider", "SpringJoint", "CharacterJoint"}) {
        const TypeInfo* type = types().find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->isComponent) << name;
    }
    GameObject* limb = rt.createObject("Limb");
    limb->addComponent<Rigidbody>();
    GameObject* hips = rt.createObject("Hips");
    Rigidbody* hipsBody = hips->addComponent<Rigidbody>();
    // Dereferencing the lookup relies on the ASSERT_NE above, which ends the test when a name is
    // not registered.
    auto* joint = static_cast<CharacterJoint*>(limb->addComponent(*types().find("CharacterJoint")));
    joint->connectedBody = hipsBody;
    EXPECT_EQ(limb->getComponent<CharacterJoint>(), joint);
    joint->connectedBody = nullptr;
    rt.destroyImmediate(joint);
    EXPECT_EQ(limb->getComponent<CharacterJoint>(), nullptr);
}

}  // namespace
}  // namespace qv::test

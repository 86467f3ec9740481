/*
 * Runs the physics step on small scenes and checks where the bodies end up: resting, stopped by
 * walls, pushing each other, filtered by layer, or driven by forces and torques. Tests that walk a
 * unit set its horizontal velocity again before each step and hand back the vertical part it
 * already had, so that gravity and the floor keep acting on it. Expected positions follow from the
 * sizes in the scene. The last test builds a crowded scene of its own twice and compares the two
 * outcomes byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/physics/spring_joint.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

using StepTest = PhysicsFixture;

TEST_F(StepTest, DroppedCapsuleRestsOnTheFloorAndIsGrounded) {
    const int ground = 11;
    floor()->gameObject()->layer = ground;
    Rigidbody* body = unit("Unit", {0, 2, 0});
    step(150);
    float settled = body->position().y;
    // A unit's position is at its feet, so standing on the floor means y = 0.
    EXPECT_NEAR(settled, 0.0f, 1e-3f);
    // At rest it stays put: no creeping, no bouncing.
    for (int i = 0; i < 50; ++i) {
        step();
        EXPECT_NEAR(body->position().y, settled, 1e-4f);
        EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f);
    }
    // The probe's lowest point is 0.4 - 0.5 = -0.1 from the feet, so it dips into the floor a unit
    // stands on. The lifted one ends at 0.9 - 0.5 = 0.4 above it.
    Vec3 p = body->position();
    // The movement component's ground probe: from the capsule's centre down to just above
    // its bottom, with its radius.
    EXPECT_TRUE(world().checkCapsule(p + Vec3{0, 1, 0}, p + Vec3{0, 0.4f, 0}, 0.5f, 1u << ground));
    // Lifted half a metre, the same probe finds nothing.
    EXPECT_FALSE(
        world().checkCapsule(p + Vec3{0, 1.5f, 0}, p + Vec3{0, 0.9f, 0}, 0.5f, 1u << ground));
}

TEST_F(StepTest, BodyCarriesTheCapsuleOfItsChild) {
    floor();
    GameObject* root = rt.createObject("Root");
    root->transform()->setPosition({1, 3, 0});
    Rigidbody* body = root->addComponent<Rigidbody>();
    body->freezeRotation = true;
    GameObject* child = rt.createObject("Body", root->transform());
    child->transform()->setLocalPosition({0, 1, 0});
    // The capsule's centre is 1 above the root and half its height is 1, so its bottom is level
    // with the root. The body on the root has to find this collider on its child.
    child->addComponent<CapsuleCollider>()->height = 2;
    step(150);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-3f) << "the capsule's bottom on the floor";
    EXPECT_NEAR(child->transform()->position().y, 1.0f, 1e-3f);
}

TEST_F(StepTest, FastFallLandsOnTopOfAThinFloor) {
    box("Plank", {0, -0.1f, 0}, {10, 0.2f, 10});
    Rigidbody* body = unit("Unit", {0, 1, 0});
    // At 0.02 s a step this is at least 0.4 m per step, twice the thickness of the plank, whose
    // top is at y = 0. The unit must end on top and not be pushed out below.
    body->setVelocity({0, -20, 0});
    step(60);
    EXPECT_NEAR(body->position().y, 0.0f, 1e-3f);
}

TEST_F(StepTest, FastSmallBodiesStopAtThinStaticBoxes) {
    box("Plank", {0, -0.1f, 0}, {10, 0.2f, 10});
    // The near face is at 3 - 0.025 = 2.975. With its radius of 0.1 the stone stops at 2.875.
    box("Pane", {3, 1, 0}, {0.05f, 2, 10});
    // A dropped knife: a 10 cm box falling at 30 m/s, far more than its size each step.
    GameObject* knife = rt.createObject("Knife");
    knife->transform()->setPosition({0, 2, 0});
    knife->addComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    Rigidbody* falling = knife->addComponent<Rigidbody>();
    falling->setVelocity({0, -30, 0});
    // A stone thrown at a thin pane.
    GameObject* stone = rt.createObject("Stone");
    stone->transform()->setPosition({0, 1, 0});
    stone->addComponent<SphereCollider>()->radius = 0.1f;
    Rigidbody* thrown = stone->addComponent<Rigidbody>();
    // Without gravity the stone keeps its height of 1, level with the middle of the pane, and
    // covers 0.8 m per step, far more than the pane's 0.05.
    thrown->useGravity = false;
    thrown->setVelocity({40, 0, 0});
    step(30);
    EXPECT_NEAR(falling->position().y, 0.05f, 1e-3f) << "on top of the plank";
    EXPECT_NEAR(thrown->position().x, 2.875f, 1e-3f) << "against the near face of the pane";
}

struct WallCase {
    const char* name;
    Vec3 wallCenter, wallSize;
    Vec3 velocity;
    Vec3 stop;  // the unit's position once stopped, on the axis it walks along
    int axis;
};

class WallTest : public PhysicsFixture, public ::testing::WithParamInterface<WallCase> {};

// Axis 0 is x and 1 is y; any other number gives z.
float along(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

TEST_P(WallTest, WalkingUnitStopsAtTheWall) {
    const WallCase& c = GetParam();
    floor();
    box("Wall", c.wallCenter, c.wallSize);
    Rigidbody* body = unit("Unit", {0, 0, 0});
    for (int i = 0; i < 150; ++i) {
        Vec3 v = c.velocity;
        // Overwriting y as well would cancel what gravity and the floor did to the unit in the
        // step before.
        v.y = body->velocity().y;
        body->setVelocity(v);
        step();
    }
    EXPECT_NEAR(along(body->position(), c.axis), along(c.stop, c.axis), 1e-3f);
    // The push from the wall must be level: a unit lifted by it, or climbing the barrier, would
    // end above 0.
    EXPECT_NEAR(body->position().y, 0.0f, 1e-3f);
}

// Each stop is the near face of the wall less the unit's radius of 0.5. For "right" that is 3 -
// 0.5 - 0.5 = 2, and for "barrier" 2 - 0.2 - 0.5 = 1.3. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallTest,
    ::testing::Values(WallCase{"right", {3, 2, 0}, {1, 4, 10}, {4, 0, 0}, {2, 0, 0}, 0},
                      WallCase{"left", {-3, 2, 0}, {1, 4, 10}, {-4, 0, 0}, {-2, 0, 0}, 0},
                      WallCase{"back", {0, 2, 2.5f}, {40, 4, 1}, {0, 0, 1.5f}, {0, 0, 1.5f}, 2},
                      // A low barrier, higher than the unit can step over.
                      WallCase{"barrier", {2, 0.5f, 0}, {0.4f, 1, 10}, {6, 0, 0}, {1.3f, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepTest, UnitSlidesAlongAWallItWalksInto) {
    floor();
    box("Wall", {3, 2, 0}, {1, 4, 40});
    Rigidbody* body = unit("Unit", {1.5f, 0, 0});
    for (int i = 0; i < 50; ++i) {
        // The wall may take away only the part of the velocity that points into it. The 2 m/s
        // along z must come through whole, as the last check shows.
        body->setVelocity({4, body->velocity().y, 2});
        step();
    }
    EXPECT_NEAR(body->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body->position().z, 2.0f, 1e-3f) << "50 steps at 2 m/s along the wall";
}

TEST_F(StepTest, OverlappingUnitsSeparate) {
    floor();
    Rigidbody* a = unit("A", {0, 0, 0});
    Rigidbody* b = unit("B", {0.4f, 0, 0.1f});
    step(5);
    // The centres start about 0.41 apart and must end at least 1 apart, the sum of both radii.
    // Height is left out of the distance, so one unit riding up on the other would not count as
    // separating.
    Vec3 d = b->position() - a->position();
    EXPECT_GE(Vec3(d.x, 0, d.z).magnitude(), 1.0f - 1e-3f);
    // Equal masses share the push.
    EXPECT_NEAR(a->position().x + b->position().x, 0.4f, 1e-3f);
}

TEST_F(StepTest, UnitsWalkingIntoEachOtherStayApart) {
    floor();
    Rigidbody* a = unit("A", {-2, 0, 0});
    // The offset of 0.2 in z keeps the meeting from being exactly head-on, which would give the
    // units no side to slip to.
    Rigidbody* b = unit("B", {2, 0, 0.2f});
    float closest = 10;
    for (int i = 0; i < 100; ++i) {
        // The z velocity is set to 0 before each step, so any sideways drift comes from the
        // contact alone.
        a->setVelocity({3, a->velocity().y, 0});
        b->setVelocity({-3, b->velocity().y, 0});
        step();
        Vec3 d = b->position() - a->position();
        // Taken after every step, since a deep overlap in the middle of the run would not show in
        // the final positions.
        closest = std::min(closest, Vec3(d.x, 0, d.z).magnitude());
    }
    EXPECT_GE(closest, 1.0f - 1e-3f) << "two radii at the closest";
    EXPECT_NEAR(a->position().x + b->position().x, 0.0f, 1e-3f) << "equal pushes";
    EXPECT_GT(b->position().z - a->position().z, 0.2f) << "they start to slip past each other";
}

TEST_F(StepTest, WalkingUnitPushesAnotherAlong) {
    floor();
    Rigidbody* a = unit("A", {0, 0, 0});
    Rigidbody* b = unit("B", {2, 0, 0});
    for (int i = 0; i < 100; ++i) {
        a->setVelocity({3, a->velocity().y, 0});
        step();
    }
    // On its own, a would walk 6 m in these two seconds. The bound is loose on purpose of the
    // share lost to pushing: b only has to be moved clearly from 2.
    EXPECT_GT(b->position().x, 3.0f);
    EXPECT_GE(b->position().x - a->position().x, 1.0f - 1e-3f);
}

TEST_F(StepTest, KinematicBodyIsNotMovedByGravityButPushesOthers) {
    floor();
    Rigidbody* mover = unit("Mover", {0, 3, 0});
    mover->isKinematic = true;
    step(50);
    EXPECT_EQ(mover->position(), (Vec3{0, 3, 0}));

    // The first half left the body hanging at y = 3, so it is put down on the floor before it
    // starts to push.
    mover->setPosition({0, 0, 0});
    Rigidbody* other = unit("Other", {1.5f, 0, 0});
    for (int i = 1; i <= 50; ++i) {
        // 0.05 per step is 2.5 m/s. The units touch once the mover reaches 0.5, and at its end
        // position of 2.5 the other must be at least 3.5 along.
        mover->movePosition({0.05f * static_cast<float>(i), 0, 0});
        step();
    }
    EXPECT_NEAR(mover->position().x, 2.5f, 1e-4f);
    EXPECT_GE(other->position().x, 3.5f - 1e-3f) << "pushed ahead of the kinematic body";
}

TEST_F(StepTest, BodyWithDetectionOffFallsThrough) {
    floor();
    Rigidbody* body = unit("Ghost", {0, 0.5f, 0});
    body->detectCollisions = false;
    step(50);
    // A body held by the floor would rest at 0, so -2 can only be reached by passing through it.
    EXPECT_LT(body->position().y, -2.0f);
}

TEST_F(StepTest, IgnoredLayerPairPassesThrough) {
    floor()->gameObject()->layer = 11;
    Rigidbody* ignored = unit("Enemy", {0, 0.5f, 0}, 9);
    Rigidbody* kept = unit("Player", {5, 0.5f, 0}, 8);
    world().ignoreLayerCollision(9, 11);
    // The pair is stored for both orders: ignoring 9 with 11 also answers for 11 with 9.
    EXPECT_TRUE(world().getIgnoreLayerCollision(11, 9));
    EXPECT_FALSE(world().getIgnoreLayerCollision(8, 11));
    step(50);
    EXPECT_LT(ignored->position().y, -2.0f);
    EXPECT_NEAR(kept->position().y, 0.0f, 1e-3f);

    world().ignoreLayerCollision(9, 11, false);
    EXPECT_FALSE(world().getIgnoreLayerCollision(9, 11));
}

TEST_F(StepTest, LayerIgnoringItselfLetsItsUnitsOverlap) {
    floor();
    world().ignoreLayerCollision(12, 12);
    Rigidbody* a = unit("A", {0, 0, 0}, 12);
    Rigidbody* b = unit("B", {0.3f, 0, 0}, 12);
    step(10);
    // The units are 0.3 apart where 1 would be needed, so even one step of separation would break
    // this tight tolerance.
    EXPECT_NEAR(a->position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(b->position().x, 0.3f, 1e-6f);
}

TEST_F(StepTest, GravityCanBeSwitchedOffAndForcesApplyAtTheStep) {
    Rigidbody* body = unit("Body", {0, 5, 0});
    body->useGravity = false;
    body->mass = 2;
    // An impulse is divided by the mass: 4 on 2 kg gives 2 m/s.
    body->addForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->velocity(), Vec3::zero()) << "forces wait for the physics step";
    step();
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-6f);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-6f);
    body->addForce({0, 0, 10});  // continuous: 10 N on 2 kg for one 0.02 s step
    step();
    EXPECT_NEAR(body->velocity().z, 0.1f, 1e-6f);
    // A velocity change leaves the mass out, so the body gains the full 3 m/s.
    body->addForce({0, 3, 0}, ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(body->velocity().y, 3.0f, 1e-6f);
}

TEST_F(StepTest, DragSlowsAndFrozenAxesStay) {
    Rigidbody* body = unit("Body", {0, 5, 0});
    body->useGravity = false;
    body->drag = 5;
    body->constraints = RigidbodyConstraints::FreezePositionZ;
    body->setVelocity({2, 0, 2});
    step(10);
    // Decay at a rate of 5 over ten steps, 0.2 s, leaves about 0.37 of the speed. The bound of 0.7
    // does not tie the test to one exact drag formula.
    EXPECT_LT(body->velocity().x, 2.0f * 0.7f);
    EXPECT_GT(body->velocity().x, 0.0f);
    // Compared exactly: a frozen axis must not move at all, although the body was given 2 m/s
    // along it.
    EXPECT_EQ(body->position().z, 0.0f);
}

TEST_F(StepTest, TorqueTurnsUnlessRotationIsFrozen) {
    Rigidbody* free = unit("Free", {0, 5, 0});
    free->useGravity = false;
    free->freezeRotation = false;
    Rigidbody* frozen = unit("Frozen", {5, 5, 0});
    frozen->useGravity = false;
    for (Rigidbody* b : {free, frozen})
        b->addTorque({0, 1, 0}, ForceMode::VelocityChange);
    step(10);
    // 1 radian per second for 0.2 s is 0.2 radians, about 11.5 degrees, well over the 5 asked for.
    EXPECT_GT(Quat::angle(free->rotation(), Quat::identity()), 5.0f);
    EXPECT_EQ(frozen->rotation(), Quat::identity());
}

// A busy ten-second scene: units falling, walking, pushing and hanging from a spring.
std::vector<float> runScene() {
    // A runtime of its own for each call, so the second run cannot inherit bodies or contacts from
    // the first.
    Runtime rt;
    registerPhysicsTypes();
    auto makeBox = [&](Vec3 c, Vec3 s) {
        GameObject* go = rt.createObject("Box");
        go->transform()->setPosition(c);
        go->addComponent<BoxCollider>()->size = s;
    };
    makeBox({0, -0.5f, 0}, {40, 1, 10});
    makeBox({8, 1, 0}, {1, 2, 10});
    makeBox({-8, 1, 0}, {1, 2, 10});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = rt.createObject("Unit");
        go->transform()->setPosition({-6.0f + 1.1f * static_cast<float>(i),
                                      1.0f + 0.3f * static_cast<float>(i % 4),
                                      0.2f * static_cast<float>(i % 3)});
        Rigidbody* body = go->addComponent<Rigidbody>();
        // Every second unit is free to tumble, so rotation takes part in the comparison as well.
        body->freezeRotation = i % 2 == 0;
        body->mass = 1.0f + 0.25f * static_cast<float>(i % 3);
        auto* capsule = go->addComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        if (i == 11) {
            auto* joint = go->addComponent<SpringJoint>();
            joint->autoConfigureConnectedAnchor = false;
            joint->connectedAnchor = {2, 6, 0};
            joint->maxDistance = 1;
            joint->spring = 40;
        }
        bodies.push_back(body);
    }
    for (int frame = 0; frame < 500; ++frame) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Neighbours are driven in opposite directions, which keeps them colliding.
            float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            // Units are driven for 60 frames of every 100 and then left to themselves for 40, so
            // both driven and free motion are covered.
            if (frame % 100 < 60)
                bodies[i]->setVelocity({3 * sign, bodies[i]->velocity().y, 0.5f * sign});
        }
        rt.tick(0.02f);
    }
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
        Vec3 p = b->position();
        Vec3 v = b->velocity();
        out.insert(out.end(), {p.x, p.y, p.z, v.x, v.y, v.z});
    }
    return out;
}

TEST(Determinism, SameSceneTwiceGivesBitIdenticalResults) {
    std::vector<float> first = runScene();
    std::vector<float> second = runScene();
    // Must come first and stop the test, because memcmp reads as many bytes from the second run as
    // the first one has.
    ASSERT_EQ(first.size(), second.size());
    // Bytes are compared rather than floats, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The scene really moved.
    EXPECT_NE(first[0], -6.0f);
}

}  // namespace
}  // namespace qv::test

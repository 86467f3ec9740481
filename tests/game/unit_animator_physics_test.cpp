// The unit animator's work on bodies: the push of a unit that hits, is hit or blocks, and an
// enemy's ragdoll switch.
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "game/units/UnitAnimator.h"
#include "tests/game/game_fixture.h"

using namespace gametest;
using game::DIRECTION;
using game::UnitAnimator;

namespace {

class UnitBodyTest : public GameTest {
  protected:
    // A unit root with a body, and a model (with a limb below it) carrying the wrapper; with
    // `ragdoll`, the model and the limb have bodies, capsules and joints.
    UnitAnimator* makeUnit(bool enemy, bool ragdoll = true) {
        // The unit is built dormant so that its components, the joints' links and the enemy flag
        // are in place before it wakes.
        root = rt.createDormant("unit");
        body = root->addComponent<qv::Rigidbody>();
        body->useGravity = false;
        model = rt.createDormant("model", root->transform());
        model->addComponent<qv::Animator>();
        limb = rt.createDormant("limb", model->transform());
        for (qv::GameObject* part : {model, limb}) {
            // Without a ragdoll this leaves the loop at the first part, so neither the model nor
            // the limb gets a body, capsule or joint.
            if (!ragdoll) break;
            auto* limbBody = part->addComponent<qv::Rigidbody>();
            limbBody->useGravity = false;
            part->addComponent<qv::CapsuleCollider>();
            part->addComponent<qv::CharacterJoint>()->connectedBody = body;
        }
        auto* wrapper = model->addComponent<UnitAnimator>();
        wrapper->IsEmeny = enemy;
        rt.wake(*root);
        return wrapper;
    }

    qv::GameObject* root = nullptr;
    qv::GameObject* model = nullptr;
    qv::GameObject* limb = nullptr;
    qv::Rigidbody* body = nullptr;
};

// Runs once with no force and once with a force of 4, to show that the length of the push does not
// depend on its strength.
TEST_F(UnitBodyTest, APushSlidesAlongTheFacingForSevenPhysicsSteps) {
    for (float force : {0.0f, 4.0f}) {
        UnitAnimator* wrapper = makeUnit(false, false);
        wrapper->SetDirection(DIRECTION::Left);
        wrapper->AddForce(force);
        wrapper->SetDirection(DIRECTION::Right);  // the facing at the start counts
        std::vector<float> pushes;
        for (int frame = 0; frame < 40; ++frame) {
            // Before each tick the body is given 5 upward and 3 along z. A push step writes its
            // own velocity with both at zero, so zeros in y and z tell a pushed tick from one that
            // left the body alone.
            body->setVelocity({0, 5, 3});
            rt.tick(0.02f);
            const qv::Vec3 v = body->velocity();
            if (v.y == 0 && v.z == 0) pushes.push_back(v.x);
        }
        // Forty ticks of 0.02 s cover 0.8 s, so a push that lasted longer than seven steps would
        // show up here as a higher count.
        ASSERT_EQ(pushes.size(), 7u) << "force " << force;
        EXPECT_FLOAT_EQ(pushes.front(), force) << "starts at full force, toward +x";
        // The vertical speed is 5 at the start of each tick, above both forces, so easing toward
        // it must raise the push: past 0 in the first round and past 4 in the second.
        EXPECT_GT(pushes.back(), force == 0 ? 0.0f : 4.0f) << "eases toward the vertical speed";
    }
}

// Waking makes the bodies kinematic, turns the capsules off and removes the joints. Switching the
// ragdoll on has to undo each of these, joints included, and stop the animator.
TEST_F(UnitBodyTest, AnEnemysRagdollIsOffWhenItWakesAndSwitchesOn) {
    UnitAnimator* wrapper = makeUnit(true);
    rt.tick();
    auto* animator = model->getComponent<qv::Animator>();
    EXPECT_TRUE(animator->enabled());
    for (qv::GameObject* part : {model, limb}) {
        EXPECT_TRUE(part->getComponent<qv::Rigidbody>()->isKinematic) << part->name;
        EXPECT_FALSE(part->getComponent<qv::Rigidbody>()->detectCollisions) << part->name;
        EXPECT_EQ(part->getComponent<qv::CharacterJoint>(), nullptr) << part->name;
        EXPECT_FALSE(part->getComponent<qv::CapsuleCollider>()->enabled()) << part->name;
    }
    EXPECT_FALSE(body->isKinematic) << "the unit's own body is not part of the model";

    qvtest::LogCapture log(/*developmentLines=*/true);
    wrapper->Onrigbody();
    EXPECT_TRUE(log.has("ffe"));
    EXPECT_FALSE(animator->enabled());
    for (qv::GameObject* part : {model, limb}) {
        EXPECT_FALSE(part->getComponent<qv::Rigidbody>()->isKinematic) << part->name;
        EXPECT_NE(part->getComponent<qv::CharacterJoint>(), nullptr) << part->name;
        EXPECT_TRUE(part->getComponent<qv::CapsuleCollider>()->enabled()) << part->name;
    }
}

// The same switch is called on a unit that is not an enemy; its animator must keep running and its
// joints must survive.
TEST_F(UnitBodyTest, ThePlayersModelKeepsItsBodiesAsTheyAre) {
    UnitAnimator* wrapper = makeUnit(false);
    wrapper->Onrigbody();
    rt.tick();
    for (qv::GameObject* part : {model, limb}) {
        EXPECT_FALSE(part->getComponent<qv::Rigidbody>()->isKinematic) << part->name;
        EXPECT_NE(part->getComponent<qv::CharacterJoint>(), nullptr) << part->name;
        EXPECT_TRUE(part->getComponent<qv::CapsuleCollider>()->enabled()) << part->name;
    }
    EXPECT_TRUE(model->getComponent<qv::Animator>()->enabled());
}

}  // namespace

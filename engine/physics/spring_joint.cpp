/*
 * Registers the joint's settings for reflection and enrols the joint with its runtime's physics
 * world while it is enabled; the spring force is not worked out here.
 */
#include "engine/physics/spring_joint.h"

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace qv {

void SpringJoint::describe(TypeBuilder<SpringJoint>& t) {
    // The private flags anchorConfigured_ and reportedMissingBody_ are left out, being run-time
    // state rather than settings.
    t.field("connectedBody", &SpringJoint::connectedBody)
        .field("anchor", &SpringJoint::anchor)
        .field("connectedAnchor", &SpringJoint::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor)
        .field("spring", &SpringJoint::spring)
        .field("damper", &SpringJoint::damper)
        .field("minDistance", &SpringJoint::minDistance)
        .field("maxDistance", &SpringJoint::maxDistance)
        .field("tolerance", &SpringJoint::tolerance)
        .field("massScale", &SpringJoint::massScale)
        .field("connectedMassScale", &SpringJoint::connectedMassScale);
}

void SpringJoint::onEnable() {
    PhysicsWorld::of(runtime()).addJoint(*this);
}

void SpringJoint::onDisable() {
    // Mirrors onEnable on the same world, and leaves both private flags as they stand.
    PhysicsWorld::of(runtime()).removeJoint(*this);
}

}  // namespace qv

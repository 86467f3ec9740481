/*
 * Gathers what callers ask of a body between physics steps. Forces and torques are summed into
 * pending accelerations and velocity changes, and move requests are stored as targets, all for
 * PhysicsWorld to read as a friend. Direct placement goes straight to the transform, which holds
 * the only copy of position and rotation.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/field_rules.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace qv {

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass, rules::above(0, 1e6))
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("detectCollisions", &Rigidbody::detectCollisions)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("constraints", &Rigidbody::constraints);
}

Vec3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::setPosition(Vec3 p) {
    transform()->setPosition(p);
    // Without this, an earlier movePosition would still be pending and pull the body away again. A
    // rotation target is left standing.
    hasMoveTarget_ = false;
}

Quat Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::setRotation(Quat q) {
    transform()->setRotation(q);
    hasRotationTarget_ = false;
}

void Rigidbody::movePosition(Vec3 target) {
    // Only the last target set before the step counts.
    moveTarget_ = target;
    hasMoveTarget_ = true;
}

void Rigidbody::moveRotation(Quat target) {
    rotationTarget_ = target;
    hasRotationTarget_ = true;
}

namespace {
float inverseMass(float mass) {
    // The floor keeps the division finite and positive for a zero or negative mass.
    return 1.0f / std::max(mass, 1e-7f);
}
}  // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Mass is read now, so changing it later doesn't rescale what is already summed. Force
            // 10 on mass 2 adds 5.
            pendingAcceleration_ += force * inverseMass(mass);
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force * inverseMass(mass);
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += torque * inverseMass(mass);
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularVelocityChange_ += torque * inverseMass(mass);
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 from = center - Vec3{0, upwardsModifier, 0};
    Vec3 away = position() - from;
    float distance = away.magnitude();
    // The cutoff measures from the true centre, the falloff from the lowered one. With force 100,
    // radius 10, modifier 3 and a body 4 to the side, away is (4, 3, 0), distance 5 and falloff
    // 0.5, giving (40, 30, 0).
    if (radius > 0 && Vec3::distance(position(), center) > radius) return;
    float falloff = radius > 0 ? 1 - std::min(distance / radius, 1.0f) : 1;
    addForce(away.normalized() * (force * falloff), mode);
}

void Rigidbody::onEnable() {
    PhysicsWorld::of(runtime()).addBody(*this);
}

void Rigidbody::onDisable() {
    PhysicsWorld::of(runtime()).removeBody(*this);
}

}  // namespace qv

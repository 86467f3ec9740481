#pragma once
#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace qv {

// How addForce and addTorque read their argument.
enum class ForceMode {
    Force = 0,           // newtons (mass-dependent), spread over the step
    Impulse = 1,         // newton-seconds (mass-dependent), at once
    VelocityChange = 2,  // metres per second, at once
    Acceleration = 5,    // metres per second squared, spread over the step
};

// Axes a body may not move along or turn about (bit flags).
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every bit of `flags` is set in `c`.
constexpr bool hasConstraint(RigidbodyConstraints c, RigidbodyConstraints flags) {
    return (static_cast<int>(c) & static_cast<int>(flags)) == static_cast<int>(flags);
}

// A body moved by the physics step: gravity, forces, joints and contacts. Kinematic bodies
// move only where they are put (movePosition, or their transform) and push others aside.
// Colliders on its object and on children without a body of their own move with it.
class Rigidbody : public Component {
  public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Off: the body's colliders take no part in contacts or triggers (queries still see them).
    bool detectCollisions = true;
    // Shorthand for freezing rotation about all three axes.
    bool freezeRotation = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    // Radians per second about each world axis.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }

    // The body's place is its transform's; setting it moves the body at once.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    // Moves the body there in the next physics step; a kinematic body takes the velocity of
    // that move, so it pushes what it meets.
    void movePosition(Vec3 target);
    void moveRotation(Quat target);

    // Collected and applied in the next physics step; kinematic bodies ignore them. The
    // inertia about every axis is taken to be the mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `center`, fading linearly to nothing at `radius` (a radius of 0
    // pushes with full force at any distance). `upwardsModifier` lowers the apparent
    // centre for a lift.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsWorld;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingAcceleration_;  // per second, from forces and accelerations
    Vec3 pendingVelocityChange_;
    Vec3 pendingAngularAcceleration_;
    Vec3 pendingAngularVelocityChange_;
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_;
    bool hasRotationTarget_ = false;
    Quat rotationTarget_;
    int stepIndex_ = -1;  // index in the current physics step, -1 when not in it
};

}  // namespace qv

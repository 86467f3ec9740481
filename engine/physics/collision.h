#pragma once
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Where two colliders touch. The normal points from the other collider towards this one.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;  // negative while they overlap
};

// A contact as seen by one of the two colliders, describing the other one.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // its body (null for a static collider)
    // The other body's velocity minus this one's, as they met in this step.
    Vec3 relativeVelocity;
    // Total push this collider received in the step.
    Vec3 impulse;
    int contactCount = 0;  // 0 when the contact has ended
    ContactPoint contact;

    ContactPoint getContact(int) const { return contact; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace qv

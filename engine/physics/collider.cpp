/*
 * Adds colliders to the physics world on enable, removes them on disable, and turns local points
 * and boxes into world ones for the derived shapes.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace qv {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("enabled", &Collider::enabled_).field("isTrigger", &Collider::isTrigger);
}

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the refresh, so isEnabled already gives the new state during it.
    enabled_ = on;
    runtime().refreshActivation(*gameObject());
}

Rigidbody* Collider::attachedRigidbody() const {
    return getComponentInParent<Rigidbody>();
}

void Collider::onEnable() {
    PhysicsWorld::of(runtime()).addCollider(*this);
}

void Collider::onDisable() {
    PhysicsWorld::of(runtime()).removeCollider(*this);
}

Vec3 Collider::worldPoint(Vec3 local) const {
    const Transform* t = transform();
    // Scale comes before rotation, since an uneven scale applies along the object's own axes.
    return t->position() + t->rotation() * Vec3::scale(t->lossyScale(), local);
}

Shape Collider::worldBox(Vec3 center, Vec3 size) const {
    Vec3 s = Vec3::scale(transform()->lossyScale(), size) * 0.5f;
    // A mirrored object has a negative scale, so the half extents drop their sign.
    return Shape::box(worldPoint(center), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace qv

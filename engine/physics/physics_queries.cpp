// The queries: overlaps, checks and ray casts over the query index.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace qv {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

bool PhysicsWorld::passesFilter(const Collider& c, uint32_t mask,
                                QueryTriggerInteraction triggers) const {
    int layer = c.gameObject()->layer;
    if (!validLayer(layer) || !((mask >> layer) & 1u)) return false;
    if (!c.isTrigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

void PhysicsWorld::refreshQueryIndex() {
    if (indexedStamp_ == Transform::changeStamp() && indexedVersion_ == membershipVersion_ &&
        indexedSteps_ == steps_)
        return;
    compact();
    indexed_.clear();
    indexedShapes_.clear();
    indexedBounds_.clear();
    for (Collider* c : colliders_) {
        indexed_.push_back(c);
        indexedShapes_.push_back(c->worldShape());
        indexedBounds_.push_back(indexedShapes_.back().bounds());
    }
    queryGrid_.build(indexedBounds_);
    indexedStamp_ = Transform::changeStamp();
    indexedVersion_ = membershipVersion_;
    indexedSteps_ = steps_;
}

std::vector<Collider*> PhysicsWorld::overlapping(const Shape& shape, uint32_t mask,
                                                 QueryTriggerInteraction triggers, bool firstOnly) {
    refreshQueryIndex();
    std::vector<Collider*> out;
    queryGrid_.query(shape.bounds(), found_);
    for (uint32_t i : found_) {
        Collider* c = indexed_[i];
        if (!passesFilter(*c, mask, triggers)) continue;
        if (!geometry::overlaps(shape, indexedShapes_[i])) continue;
        out.push_back(c);
        if (firstOnly) break;
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    Vec3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return overlapping(Shape::box(center, h), layerMask, triggers, false);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return overlapping(Shape::sphere(center, std::fabs(radius)), layerMask, triggers, false);
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    return !overlapping(Shape::sphere(center, std::fabs(radius)), layerMask, triggers, true)
                .empty();
}

bool PhysicsWorld::checkCapsule(Vec3 p0, Vec3 p1, float radius, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    return !overlapping(Shape::capsule(p0, p1, std::fabs(radius)), layerMask, triggers, true)
                .empty();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    refreshQueryIndex();
    Vec3 d = direction.normalized();
    if (d == Vec3::zero() || !(maxDistance >= 0)) return std::nullopt;
    std::optional<RaycastHit> best;
    for (size_t i = 0; i < indexed_.size(); ++i) {
        Collider* c = indexed_[i];
        if (!passesFilter(*c, layerMask, triggers)) continue;
        ShapeHit hit;
        float reach = best ? best->distance : maxDistance;
        if (!geometry::raycast(indexedShapes_[i], origin, d, reach, hit)) continue;
        if (best && hit.distance >= best->distance) continue;
        best = RaycastHit{origin + d * hit.distance, hit.normal, hit.distance, Ref<Collider>(c)};
    }
    return best;
}

}  // namespace qv

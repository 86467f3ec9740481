// The queries: overlaps, checks and ray casts over the query index.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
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

void PhysicsWorld::markStale(Collider& c) {
    if (c.queryStale_) return;
    c.queryStale_ = true;
    staleSlots_.push_back(c.querySlot_);
}

void PhysicsWorld::markMovedStale(const Transform& moved) {
    // Walks only when something in the world hangs below, which is what costs.
    if (auto on = collidersOn_.find(&moved); on != collidersOn_.end())
        for (Collider* c : on->second)
            markStale(*c);
    for (const Transform* child : moved.children())
        markMovedStale(*child);
}

void PhysicsWorld::refreshQueryIndexAfterStep() {
    // The step has just computed every taking part collider's shape, and changed collider
    // fields (size, radius, centre) show from here. Static colliders have not moved since,
    // so their shapes are taken as they are; bodies moved, so theirs are recomputed when
    // asked. What moved before the step is covered either way.
    runtime_->poseChanges().take([](Transform&) {});
    for (Collider* c : colliders_)
        if (c) markStale(*c);
    for (const ColliderState& s : stepColliders_)
        if (s.body < 0) {
            queryIndex_.update(s.collider->querySlot_, s.shape);
            s.collider->queryStale_ = false;
        }
}

void PhysicsWorld::rebuildQueryIndex() {
    // Slots of colliders that left are dropped; the order of joining stays.
    compact();
    queryIndex_.clear();
    staleSlots_.clear();
    for (Collider* c : colliders_) {
        c->querySlot_ = queryIndex_.add(*c);
        c->queryStale_ = false;
        markStale(*c);
    }
}

void PhysicsWorld::refreshQueryIndex() {
    if (queryIndex_.slotCount() > 2 * queryIndex_.liveCount() + 64) rebuildQueryIndex();
    runtime_->poseChanges().take([this](Transform& t) { markMovedStale(t); });
    for (uint32_t slot : staleSlots_)
        if (Collider* c = queryIndex_.collider(slot); c && c->queryStale_) {
            c->queryStale_ = false;
            queryIndex_.update(slot, c->worldShape());
        }
    staleSlots_.clear();
}

std::vector<Collider*> PhysicsWorld::overlapping(const Shape& shape, uint32_t mask,
                                                 QueryTriggerInteraction triggers) {
    refreshQueryIndex();
    std::vector<Collider*> out;
    queryIndex_.overlapping(shape.bounds(), found_);
    for (uint32_t i : found_) {
        Collider* c = queryIndex_.collider(i);
        if (!passesFilter(*c, mask, triggers)) continue;
        if (!geometry::overlaps(shape, queryIndex_.shape(i))) continue;
        out.push_back(c);
    }
    return out;
}

bool PhysicsWorld::overlapsAny(const Shape& shape, uint32_t mask,
                               QueryTriggerInteraction triggers) {
    // Only whether, not which: no list, no order, and the first collider found will do.
    refreshQueryIndex();
    return queryIndex_.anyOverlapping(shape.bounds(), [&](uint32_t i) {
        return passesFilter(*queryIndex_.collider(i), mask, triggers) &&
               geometry::overlaps(shape, queryIndex_.shape(i));
    });
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    Vec3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return overlapping(Shape::box(center, h), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return overlapping(Shape::sphere(center, std::fabs(radius)), layerMask, triggers);
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    return overlapsAny(Shape::sphere(center, std::fabs(radius)), layerMask, triggers);
}

bool PhysicsWorld::checkCapsule(Vec3 p0, Vec3 p1, float radius, uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    return overlapsAny(Shape::capsule(p0, p1, std::fabs(radius)), layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    refreshQueryIndex();
    Vec3 d = direction.normalized();
    if (d == Vec3::zero() || !(maxDistance >= 0)) return std::nullopt;
    // The hit of the nearest collider within its test's reach is the one a look with the
    // whole reach gives: a nearer part of the shape is within both, a farther one loses.
    auto test = [&](uint32_t slot, float reach) -> std::optional<ShapeHit> {
        ShapeHit hit;
        if (!passesFilter(*queryIndex_.collider(slot), layerMask, triggers) ||
            !geometry::raycast(queryIndex_.shape(slot), origin, d, reach, hit))
            return std::nullopt;
        return hit;
    };
    auto nearest = queryIndex_.raycast(origin, d, maxDistance, QueryIndex::RayTest(test));
    if (!nearest) return std::nullopt;
    const float distance = nearest->hit.distance;
    return RaycastHit{origin + d * distance, nearest->hit.normal, distance,
                      Ref<Collider>(queryIndex_.collider(nearest->slot))};
}

}  // namespace qv

/*
 * Keeps the layer matrix and the lists of colliders, bodies and joints that belong to the world.
 * Removal only nulls an entry, leaving the others in place, and compact() later closes the gaps
 * without changing the order. Colliders are also entered in the query index and grouped by
 * transform, so adding and removing must keep all three in agreement.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

// Layers and membership; the step, the contact reports and the queries have files of their own.
namespace qv {

PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
    if (auto* w = rt.system<PhysicsWorld>()) return *w;
    return rt.addSystem<PhysicsWorld>(rt);
}

// ---- layers ----------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        log::error("ignoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both lie in 0.." +
                   std::to_string(LayerTable::kCount - 1));
        return;
    }
    // The matrix stays symmetric, so a lookup needs one row. Ignoring 2 and 5 sets bit 5 (32) in
    // row 2 and bit 2 (4) in row 5.
    auto set = [ignore](uint32_t& row, int bit) {
        row = ignore ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(ignoredLayers_[static_cast<size_t>(a)], b);
    set(ignoredLayers_[static_cast<size_t>(b)], a);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // An invalid layer counts as not ignored, so layersCollide() returns true for it.
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignoredLayers_[static_cast<size_t>(a)] >> b) & 1u;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return !getIgnoreLayerCollision(a, b);
}

// ---- membership ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.worldId_ != 0) return;
    // Ids start at 1 and are not reused, leaving 0 to mean "not in the world". A collider that
    // rejoins gets a new id and goes to the end.
    c.worldId_ = nextId_++;
    colliders_.push_back(&c);
    c.querySlot_ = queryIndex_.add(c);
    collidersOn_[c.transform()].push_back(&c);
    markStale(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.worldId_ == 0) return;
    // The list is in join order, which is the order of the ids.
    auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), c.worldId_,
                         [](const Collider* x, uint64_t id) { return x && x->worldId_ < id; });
    // A null sends the search left, so it may stop early but not past the collider; the scan
    // covers the rest. With ids 1, 2, null, 4, 5, looking for 5 stops at the null and walks on to
    // 5.
    auto found = std::find(it, colliders_.end(), &c);
    if (found != colliders_.end()) *found = nullptr;
    c.worldId_ = 0;
    removals_ = true;
    queryIndex_.remove(c.querySlot_);
    if (auto on = collidersOn_.find(c.transform()); on != collidersOn_.end()) {
        std::erase(on->second, &c);
        // Dropping the empty list keeps no key for a transform without colliders.
        if (on->second.empty()) collidersOn_.erase(on);
    }
    c.queryStale_ = false;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    // Does nothing to the list if the body isn't in it.
    std::replace(bodies_.begin(), bodies_.end(), &b, static_cast<Rigidbody*>(nullptr));
    removals_ = true;
}

void PhysicsWorld::addJoint(SpringJoint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(SpringJoint& j) {
    std::replace(joints_.begin(), joints_.end(), &j, static_cast<SpringJoint*>(nullptr));
    removals_ = true;
}

void PhysicsWorld::compact() {
    if (!removals_) return;
    std::erase(colliders_, nullptr);
    std::erase(bodies_, nullptr);
    std::erase(joints_, nullptr);
    removals_ = false;
}

}  // namespace qv

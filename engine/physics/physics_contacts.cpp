// Contact and trigger reports: which pairs touch after a step, and their enter, stay and exit
// callbacks.
#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace qv {

std::vector<PhysicsWorld::Touch> PhysicsWorld::collectTouches() const {
    std::vector<Touch> now;
    now.reserve(solidPairs_.size() + triggerPairs_.size());
    auto bodyOf = [this](int body) {
        return body < 0 ? Ref<Rigidbody>()
                        : Ref<Rigidbody>(stepBodies_[static_cast<size_t>(body)].body);
    };
    auto add = [&](uint32_t i, uint32_t j, bool trigger, const ShapeContact& contact,
                   const SolidPair* solid) {
        const ColliderState& a = stepColliders_[i];
        const ColliderState& b = stepColliders_[j];
        Touch t{a.collider->worldId_, b.collider->worldId_, trigger, a.collider, b.collider,
                bodyOf(a.body),       bodyOf(b.body),       contact, {},         {}};
        if (solid) {
            t.relativeVelocity =
                solid->met ? solid->relativeVelocity : bodyVelocity(b.body) - bodyVelocity(a.body);
            t.impulse = solid->impulse;
        }
        now.push_back(std::move(t));
    };
    for (const SolidPair& p : solidPairs_) {
        ShapeContact c;
        if (geometry::contact(currentShape(stepColliders_[p.a]), currentShape(stepColliders_[p.b]),
                              contactOffset, c))
            add(p.a, p.b, false, c, &p);
    }
    const auto solidEnd = static_cast<std::ptrdiff_t>(now.size());
    for (auto [i, j] : triggerPairs_) {
        const ColliderState& a = stepColliders_[i];
        const ColliderState& b = stepColliders_[j];
        Shape si = currentShape(a), sj = currentShape(b);
        // A fast projectile counts what it passed through during the step.
        bool passed = (fast(a) && sweep(a, b, false) <= 1) || (fast(b) && sweep(b, a, false) <= 1);
        if (!passed && !geometry::overlaps(si, sj)) continue;
        ShapeContact c;
        geometry::contact(si, sj, contactOffset, c);
        add(i, j, true, c, nullptr);
    }
    // Both kinds of pair come in the order of the colliders' ids (the step's colliders are in
    // join order and the pairs sorted by them), so the two runs only need merging.
    std::inplace_merge(now.begin(), now.begin() + solidEnd, now.end());
    return now;
}

bool PhysicsWorld::tookPart(uint64_t id) const {
    auto it = std::lower_bound(
        stepColliders_.begin(), stepColliders_.end(), id,
        [](const ColliderState& s, uint64_t v) { return s.collider->worldId_ < v; });
    return it != stepColliders_.end() && it->collider->worldId_ == id;
}

void PhysicsWorld::report(std::vector<Touch> now) {
    // Contacts that ended because a collider left the world (disabled, destroyed, detection
    // off) end without an exit call; only those that came apart report it.
    std::vector<Touch> before = std::move(touches_);
    touches_ = std::move(now);
    std::vector<std::pair<const Touch*, Phase>> events;
    size_t i = 0, j = 0;
    while (i < before.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < before.size() && before[i] < touches_[j])) {
            const Touch& gone = before[i++];
            if (gone.a && gone.b && tookPart(gone.idA) && tookPart(gone.idB))
                events.emplace_back(&gone, Phase::Exit);
        } else if (i == before.size() || touches_[j] < before[i]) {
            events.emplace_back(&touches_[j++], Phase::Enter);
        } else {
            events.emplace_back(&touches_[j++], Phase::Stay);
            ++i;
        }
    }
    for (auto [t, phase] : events)
        deliver(*t, phase);
}

Collision PhysicsWorld::describeFor(const Touch& t, bool forA, Phase phase) {
    Collision c;
    float sign = forA ? 1.0f : -1.0f;
    c.collider = forA ? t.b : t.a;
    c.rigidbody = forA ? t.bodyB : t.bodyA;
    c.relativeVelocity = t.relativeVelocity * sign;
    c.impulse = t.impulse * sign;
    c.contactCount = phase == Phase::Exit ? 0 : 1;
    c.contact = {t.contact.point, t.contact.normal * sign, -t.contact.depth};
    return c;
}

void PhysicsWorld::deliver(const Touch& t, Phase phase) {
    for (bool forA : {true, false}) {
        Collider* self = (forA ? t.a : t.b).get();
        Collider* other = (forA ? t.b : t.a).get();
        if (!self || !other) return;
        // A collider switched off by an earlier callback of this step hears and causes no more.
        if (!self->enabled() || !other->enabled()) return;
        Rigidbody* body = (forA ? t.bodyA : t.bodyB).get();
        notifySide(*self, *other, body, t, forA, phase);
    }
}

void PhysicsWorld::notifySide(Collider& self, Collider& other, Rigidbody* selfBody, const Touch& t,
                              bool forA, Phase phase) {
    const bool trigger = t.trigger;
    Ref<Collider> otherRef(&other);
    Ref<GameObject> targets[2] = {Ref<GameObject>(self.gameObject()), nullptr};
    if (selfBody && selfBody->gameObject() != self.gameObject())
        targets[1] = selfBody->gameObject();
    // Described for the first component that listens; most touches have none on a side.
    std::optional<Collision> described;
    for (auto& target : targets) {
        for (size_t k = 0; target && k < target->components().size(); ++k) {
            Component* comp = target->components()[k].get();
            // One that does not listen changes nothing, so the checks below give the next one
            // what they would have given this one.
            if (!comp->overridesAny(trigger ? kTriggerCalls : kCollisionCalls)) continue;
            if (!target->activeInHierarchy()) break;
            Collider* o = otherRef.get();
            if (!o || !o->enabled() || !self.enabled()) return;
            if (!trigger && !described) described = describeFor(t, forA, phase);
            if (trigger) {
                if (phase == Phase::Enter) comp->onTriggerEnter(*o);
                if (phase == Phase::Stay) comp->onTriggerStay(*o);
                if (phase == Phase::Exit) comp->onTriggerExit(*o);
            } else {
                if (phase == Phase::Enter) comp->onCollisionEnter(*described);
                if (phase == Phase::Stay) comp->onCollisionStay(*described);
                if (phase == Phase::Exit) comp->onCollisionExit(*described);
            }
        }
    }
}

}  // namespace qv

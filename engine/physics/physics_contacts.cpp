// Contact and trigger reports: which pairs touch after a step, and their enter, stay and exit
// callbacks.
#include <algorithm>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace qv {

void PhysicsWorld::collectTouches(std::vector<Touch>& now) {
    now.reserve(solidPairs_.size() + triggerPairs_.size());
    // The handles are filled in by report(), from the step before where they can be.
    auto add = [&](uint32_t i, uint32_t j, bool trigger, const ShapeContact& contact,
                   const SolidPair* solid) {
        Vec3 relativeVelocity, impulse;
        if (solid) {
            relativeVelocity = solid->met ? solid->relativeVelocity
                                          : bodyVelocity(stepColliders_[j].body) -
                                                bodyVelocity(stepColliders_[i].body);
            impulse = solid->impulse;
        }
        now.emplace_back(stepColliders_[i].id, stepColliders_[j].id, trigger, i, j, contact,
                         relativeVelocity, impulse);
    };
    for (SolidPair& p : solidPairs_) {
        // Kept with the pair, so a pair settled again next step has its report too; one
        // settled again has the report of the step before.
        if (!p.reused && contactOffset >= 0 && settledApart(p)) {
            p.touched = p.near;
            p.touch = p.nearContact;
        } else if (!p.reused) {
            Shape scratchA, scratchB;
            p.touched = geometry::contact(currentShape(stepColliders_[p.a], scratchA),
                                          currentShape(stepColliders_[p.b], scratchB),
                                          contactOffset, p.touch);
        }
        if (p.touched) add(p.a, p.b, false, p.touch, &p);
    }
    const auto solidEnd = static_cast<std::ptrdiff_t>(now.size());
    for (auto [i, j] : triggerPairs_) {
        const ColliderState& a = stepColliders_[i];
        const ColliderState& b = stepColliders_[j];
        Shape si = currentShape(a), sj = currentShape(b);
        // A fast projectile counts what it passed through during the step.
        bool passed = (a.fast && sweep(a, b, false) <= 1) || (b.fast && sweep(b, a, false) <= 1);
        if (!passed && !geometry::overlaps(si, sj)) continue;
        ShapeContact c;
        geometry::contact(si, sj, contactOffset, c);
        add(i, j, true, c, nullptr);
    }
    // Both kinds of pair come in the order of the colliders' ids (the step's colliders are in
    // join order and the pairs sorted by them), so the two runs only need merging.
    std::inplace_merge(now.begin(), now.begin() + solidEnd, now.end());
}

namespace {
// The handle of the step before when it still names the same living thing; a new one if not.
template <class T>
void takeHandle(Ref<T>& to, Ref<T>* from, T* current) {
    if (from && current && from->get() == current)
        to = std::move(*from);
    else
        to = Ref<T>(current);
}
}  // namespace

void PhysicsWorld::takeHandles(Touch& now, Touch* before) const {
    auto bodyOf = [this](int body) {
        return body < 0 ? nullptr : stepBodies_[static_cast<size_t>(body)].body;
    };
    const ColliderState& a = stepColliders_[now.stepA];
    const ColliderState& b = stepColliders_[now.stepB];
    if (before) {
        // The same ids: the same colliders, still in the world. A body may have changed.
        now.a = std::move(before->a);
        now.b = std::move(before->b);
    } else {
        now.a = Ref<Collider>(a.collider);
        now.b = Ref<Collider>(b.collider);
    }
    takeHandle(now.bodyA, before ? &before->bodyA : nullptr, bodyOf(a.body));
    takeHandle(now.bodyB, before ? &before->bodyB : nullptr, bodyOf(b.body));
}

bool PhysicsWorld::tookPart(uint64_t id) const {
    auto it = std::lower_bound(stepColliders_.begin(), stepColliders_.end(), id,
                               [](const ColliderState& s, uint64_t v) { return s.id < v; });
    return it != stepColliders_.end() && it->id == id;
}

void PhysicsWorld::report(std::vector<Touch> now) {
    // Contacts that ended because a collider left the world (disabled, destroyed, detection
    // off) end without an exit call; only those that came apart report it.
    std::vector<Touch> before = std::move(touches_);
    touches_ = std::move(now);
    // Taken from the member and handed back, so a step run by a callback has lists of its own.
    std::vector<std::pair<const Touch*, Phase>> events = std::move(events_);
    events.clear();
    // Every handle is made before the first callback, which may destroy what they name.
    size_t i = 0, j = 0;
    while (i < before.size() || j < touches_.size()) {
        if (j == touches_.size() || (i < before.size() && before[i] < touches_[j])) {
            const Touch& gone = before[i++];
            if (gone.a && gone.b && tookPart(gone.idA) && tookPart(gone.idB))
                events.emplace_back(&gone, Phase::Exit);
        } else if (i == before.size() || touches_[j] < before[i]) {
            takeHandles(touches_[j], nullptr);
            events.emplace_back(&touches_[j++], Phase::Enter);
        } else {
            takeHandles(touches_[j], &before[i]);
            events.emplace_back(&touches_[j++], Phase::Stay);
            ++i;
        }
    }
    // Until a callback some component overrides has run, the objects and their components
    // are as the step found them, so a touch that would reach none can be passed by (a stay
    // told to a component that only overrides an enter does nothing).
    bool quiet = true;
    for (auto [t, phase] : events) {
        if (quiet && phase != Phase::Exit && !heard(*t, phase)) continue;
        if (deliver(*t, phase)) quiet = false;
    }
    before.clear();
    spareTouches_ = std::move(before);
    events_ = std::move(events);
}

bool PhysicsWorld::heard(const Touch& t, Phase phase) const {
    const uint32_t kind = phase == Phase::Stay ? (t.trigger ? kTriggerStayCall : kCollisionStayCall)
                                               : (t.trigger ? kTriggerCalls : kCollisionCalls);
    return ((stepColliders_[t.stepA].listens | stepColliders_[t.stepB].listens) & kind) != 0;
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

bool PhysicsWorld::deliver(const Touch& t, Phase phase) {
    bool spoke = false;
    for (bool forA : {true, false}) {
        Collider* self = (forA ? t.a : t.b).get();
        Collider* other = (forA ? t.b : t.a).get();
        if (!self || !other) break;
        // A collider switched off by an earlier callback of this step hears and causes no more.
        if (!self->enabled() || !other->enabled()) break;
        Rigidbody* body = (forA ? t.bodyA : t.bodyB).get();
        if (notifySide(forA ? t.a : t.b, body, t, forA, phase)) spoke = true;
    }
    return spoke;
}

bool PhysicsWorld::notifySide(const Ref<Collider>& selfRef, Rigidbody* selfBody, const Touch& t,
                              bool forA, Phase phase) {
    const bool trigger = t.trigger;
    const Ref<Collider>& otherRef = forA ? t.b : t.a;
    // The body's object is held from the start, since a callback on the collider's own object
    // may destroy it; the collider's object is held from its first listener on, as nothing
    // has been called before that.
    GameObject* own = selfRef->gameObject();
    GameObject* bodyOwner = selfBody ? selfBody->gameObject() : nullptr;
    const uint32_t kind = trigger ? kTriggerCalls : kCollisionCalls;
    // Nobody on this side listens: there is nothing to hold or to tell.
    if (!own->componentsOverrideAny(kind) && !(bodyOwner && bodyOwner->componentsOverrideAny(kind)))
        return false;
    // Whether a callback the component itself overrides was called.
    const uint32_t called = phase != Phase::Stay ? kind
                            : trigger            ? kTriggerStayCall
                                                 : kCollisionStayCall;
    bool spoke = false;
    Ref<GameObject> bodyObject;
    if (bodyOwner && bodyOwner != own) bodyObject = bodyOwner;
    // Described for the first component that listens; most touches have none on a side.
    std::optional<Collision> described;
    auto notify = [&](GameObject* go, Ref<GameObject>& held) {
        if (!go->componentsOverrideAny(kind)) return true;
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* comp = go->components()[k].get();
            // One that does not listen changes nothing, so the checks below give the next one
            // what they would have given this one.
            if (!comp->overridesAny(kind)) continue;
            if (!held) held = go;
            if (!go->activeInHierarchy()) break;
            // Either collider may have been destroyed by a callback before this one.
            Collider* o = otherRef.get();
            Collider* self = selfRef.get();
            if (!o || !o->enabled() || !self || !self->enabled()) return false;
            if (!trigger && !described) described = describeFor(t, forA, phase);
            if (comp->overridesAny(called)) spoke = true;
            if (trigger) {
                if (phase == Phase::Enter) comp->onTriggerEnter(*o);
                if (phase == Phase::Stay) comp->onTriggerStay(*o);
                if (phase == Phase::Exit) comp->onTriggerExit(*o);
            } else {
                if (phase == Phase::Enter) comp->onCollisionEnter(*described);
                if (phase == Phase::Stay) comp->onCollisionStay(*described);
                if (phase == Phase::Exit) comp->onCollisionExit(*described);
            }
            if (!held) break;  // destroyed by the callback
        }
        return true;
    };
    Ref<GameObject> ownHeld;
    if (!notify(own, ownHeld)) return spoke;
    if (GameObject* go = bodyObject.get()) notify(go, bodyObject);
    return spoke;
}

}  // namespace qv

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace qv {

namespace {

// Bodies may be pushed this far during a step, so their broad-phase boxes are grown by it.
constexpr float kSolverSlack = 0.1f;

bool validLayer(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}

// Removes the frozen axes of a body from a linear change.
Vec3 allowedLinear(const Rigidbody& b, Vec3 v) {
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vec3 allowedAngular(const Rigidbody& b, Vec3 w) {
    if (b.freezeRotation) return {};
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

Bounds grown(const Bounds& b, float by) {
    return {b.center, b.extents + Vec3{by, by, by}};
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
    if (auto* w = rt.system<PhysicsWorld>()) return *w;
    return rt.addSystem<PhysicsWorld>();
}

// ---- layers ----------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        log::error("ignoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both lie in 0.." +
                   std::to_string(LayerTable::kCount - 1));
        return;
    }
    auto set = [ignore](uint32_t& row, int bit) {
        row = ignore ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(ignoredLayers_[static_cast<size_t>(a)], b);
    set(ignoredLayers_[static_cast<size_t>(b)], a);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignoredLayers_[static_cast<size_t>(a)] >> b) & 1u;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return !getIgnoreLayerCollision(a, b);
}

// ---- membership ------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.worldId_ != 0) return;
    c.worldId_ = nextId_++;
    colliders_.push_back(&c);
    ++membershipVersion_;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.worldId_ == 0) return;
    // The list is in join order, which is the order of the ids.
    auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), c.worldId_,
                         [](const Collider* x, uint64_t id) { return x && x->worldId_ < id; });
    auto found = std::find(it, colliders_.end(), &c);
    if (found != colliders_.end()) *found = nullptr;
    c.worldId_ = 0;
    removals_ = true;
    ++membershipVersion_;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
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

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (dt <= 0) return;
    compact();
    ++steps_;
    stepBodies_.clear();
    bodyOwners_.clear();
    for (Rigidbody* b : bodies_) {
        b->stepIndex_ = static_cast<int>(stepBodies_.size());
        bodyOwners_.emplace_back(b->gameObject(), b->stepIndex_);
        stepBodies_.push_back(
            {b, {}, {}, b->isKinematic ? 0.0f : 1.0f / std::max(b->mass, 1e-7f), {}});
    }
    // By object; of two bodies on one object the first one counts.
    std::sort(bodyOwners_.begin(), bodyOwners_.end());
    applySprings(dt);
    integrate(dt);
    gatherColliders();
    findPairs();
    catchFastBodies();
    for (int i = 0; i < solverIterations; ++i)
        for (SolidPair& p : solidPairs_)
            resolve(p);
    writeBack();
    std::vector<Touch> now = collectTouches();
    for (BodyState& s : stepBodies_)
        s.body->stepIndex_ = -1;
    report(std::move(now));
}

void PhysicsWorld::applySprings(float dt) {
    for (SpringJoint* j : joints_) {
        Rigidbody* body = j->getComponent<Rigidbody>();
        if (!body || body->stepIndex_ < 0) {
            if (!j->reportedMissingBody_)
                log::error("SpringJoint on '" + j->gameObject()->name + "' needs a Rigidbody");
            j->reportedMissingBody_ = true;
            continue;
        }
        Rigidbody* other = j->connectedBody.get();
        if (other && other->stepIndex_ < 0) other = nullptr;
        Vec3 anchor = body->transform()->transformPoint(j->anchor);
        if (j->autoConfigureConnectedAnchor && !j->anchorConfigured_) {
            j->connectedAnchor = other ? other->transform()->inverseTransformPoint(anchor) : anchor;
            j->anchorConfigured_ = true;
        }
        Vec3 target =
            other ? other->transform()->transformPoint(j->connectedAnchor) : j->connectedAnchor;
        Vec3 along = anchor - target;
        float distance = along.magnitude();
        if (distance < 1e-6f) continue;
        Vec3 dir = along / distance;
        // A minimum above the maximum is no limit at all: the joint acts as a rope.
        float lo = j->minDistance <= j->maxDistance ? j->minDistance : 0.0f;
        float hi = j->maxDistance;
        float stretch = 0;
        if (distance > hi + j->tolerance) stretch = distance - hi;
        if (distance < lo - j->tolerance) stretch = distance - lo;
        if (stretch == 0) continue;
        BodyState& self = stepBodies_[static_cast<size_t>(body->stepIndex_)];
        Vec3 otherVelocity = other ? other->velocity_ : Vec3{};
        float closing = Vec3::dot(body->velocity_ - otherVelocity, dir);
        float wSelf = self.inverseMass * j->massScale;
        float wOther = other ? stepBodies_[static_cast<size_t>(other->stepIndex_)].inverseMass *
                                   j->connectedMassScale
                             : 0.0f;
        if (wSelf + wOther <= 0) continue;
        // Damping never more than cancels the closing speed, so stiff dampers stay stable.
        float damping = std::min(j->damper * (wSelf + wOther) * dt, 1.0f) * closing;
        float springPart = j->spring * stretch * dt;
        Vec3 impulse = dir * (springPart + damping / (wSelf + wOther));
        body->velocity_ -= allowedLinear(*body, impulse * wSelf);
        if (other) other->velocity_ += allowedLinear(*other, impulse * wOther);
    }
}

void PhysicsWorld::integrate(float dt) {
    for (BodyState& s : stepBodies_) {
        Rigidbody& b = *s.body;
        Transform* t = b.transform();
        Vec3 position = t->position();
        if (b.isKinematic) {
            Vec3 target = b.hasMoveTarget_ ? b.moveTarget_ : position;
            s.velocity = (target - position) / dt;
            if (b.hasMoveTarget_) t->setPosition(target);
            if (b.hasRotationTarget_) t->setRotation(b.rotationTarget_);
        } else {
            Vec3 acceleration = b.pendingAcceleration_;
            if (b.useGravity) acceleration += gravity;
            Vec3 v = b.velocity_ + b.pendingVelocityChange_ + acceleration * dt;
            v = v * (1.0f / (1.0f + std::max(b.drag, 0.0f) * dt));
            v = allowedLinear(b, v);
            Vec3 w = b.angularVelocity_ + b.pendingAngularVelocityChange_ +
                     b.pendingAngularAcceleration_ * dt;
            w = allowedAngular(b, w * (1.0f / (1.0f + std::max(b.angularDrag, 0.0f) * dt)));
            b.velocity_ = v;
            b.angularVelocity_ = w;
            if (b.hasMoveTarget_) {
                t->setPosition(b.moveTarget_);
            } else if (v != Vec3::zero()) {
                t->setPosition(position + v * dt);
            }
            if (b.hasRotationTarget_) {
                t->setRotation(b.rotationTarget_);
            } else if (w != Vec3::zero()) {
                float angle = w.magnitude() * dt;
                Quat turn = Quat::angleAxis(angle * mathf::Rad2Deg, w.normalized());
                t->setRotation(Quat::normalize(turn * t->rotation()));
            }
            s.velocity = v;
            s.motion = t->position() - position;
        }
        b.pendingAcceleration_ = b.pendingVelocityChange_ = {};
        b.pendingAngularAcceleration_ = b.pendingAngularVelocityChange_ = {};
        b.hasMoveTarget_ = b.hasRotationTarget_ = false;
    }
}

void PhysicsWorld::gatherColliders() {
    stepColliders_.clear();
    stepBounds_.clear();
    for (Collider* c : colliders_) {
        int index = bodyIndexOf(*c);
        if (index >= 0 && !stepBodies_[static_cast<size_t>(index)].body->detectCollisions) continue;
        ColliderState s{c, c->worldShape(), index, c->gameObject()->layer};
        stepColliders_.push_back(s);
        Bounds b = s.shape.bounds();
        if (index >= 0) {
            // The whole path of the step, so fast bodies still find what they passed.
            Vec3 motion = stepBodies_[static_cast<size_t>(index)].motion;
            b = Bounds::fromMinMax(Vec3::min(b.min(), b.min() - motion),
                                   Vec3::max(b.max(), b.max() - motion));
        }
        stepBounds_.push_back(grown(b, contactOffset + (index >= 0 ? kSolverSlack : 0)));
    }
}

int PhysicsWorld::bodyIndexOf(const Collider& c) const {
    // The nearest object up the tree with a body, as attachedRigidbody() finds it, but
    // without searching every object's components in every step.
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(),
                                   std::pair<const GameObject*, int>(go, -1));
        if (it != bodyOwners_.end() && it->first == go) return it->second;
    }
    return -1;
}

void PhysicsWorld::findPairs() {
    // Only pairs with a body can meet, so each body's colliders look for their neighbours;
    // static colliders are never tested against each other.
    stepGrid_.build(stepBounds_);
    candidates_.clear();
    for (uint32_t i = 0; i < stepColliders_.size(); ++i) {
        if (stepColliders_[i].body < 0) continue;
        stepGrid_.query(stepBounds_[i], neighbours_);
        for (uint32_t j : neighbours_) {
            if (j == i || (stepColliders_[j].body >= 0 && j < i)) continue;
            candidates_.emplace_back(std::min(i, j), std::max(i, j));
        }
    }
    std::sort(candidates_.begin(), candidates_.end());
    solidPairs_.clear();
    triggerPairs_.clear();
    for (auto [i, j] : candidates_) {
        const ColliderState& a = stepColliders_[i];
        const ColliderState& b = stepColliders_[j];
        if (a.body == b.body) continue;  // parts of one body
        if (!validLayer(a.layer) || !validLayer(b.layer) || !layersCollide(a.layer, b.layer))
            continue;
        if (a.collider->isTrigger || b.collider->isTrigger) {
            triggerPairs_.emplace_back(i, j);
        } else if (inverseMassOf(a.body) > 0 || inverseMassOf(b.body) > 0) {
            solidPairs_.push_back({i, j});
        }
    }
}

namespace {
// The thinnest part of a shape: moves longer than this may skip over things.
float thinnest(const Shape& s) {
    if (s.kind == Shape::Kind::Round) return s.radius;
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}
constexpr int kMaxSweepSamples = 64;
}  // namespace

bool PhysicsWorld::fast(const ColliderState& c) const {
    if (c.body < 0) return false;
    const BodyState& b = stepBodies_[static_cast<size_t>(c.body)];
    return b.inverseMass > 0 && b.motion.magnitude() > thinnest(c.shape);
}

float PhysicsWorld::sweep(const ColliderState& mover, const ColliderState& other,
                          bool solid) const {
    // Samples along the step's path, closer than half the mover's thinnest part: the first
    // one that sinks in well (solid) or touches at all (trigger). 2 when none does.
    Vec3 motion = stepBodies_[static_cast<size_t>(mover.body)].motion;
    float thin = std::max(thinnest(mover.shape), 1e-4f);
    int samples =
        std::min(kMaxSweepSamples, static_cast<int>(std::ceil(motion.magnitude() / (0.5f * thin))));
    Shape target = currentShape(other);
    for (int k = 1; k <= samples; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(samples);
        Shape at = mover.shape.moved(motion * (t - 1));
        if (!solid) {
            if (geometry::overlaps(at, target)) return t;
            continue;
        }
        ShapeContact c;
        if (geometry::contact(at, target, 0, c) && c.depth > 0.25f * thin) return t;
    }
    return 2;
}

void PhysicsWorld::catchFastBodies() {
    // A body that would have passed through a static or kinematic collider in one step is
    // put back where it first sank into it; the solver then settles it on the near side.
    std::vector<float> earliest;
    for (const SolidPair& p : solidPairs_) {
        const ColliderState& a = stepColliders_[p.a];
        const ColliderState& b = stepColliders_[p.b];
        bool aMoves = fast(a) && inverseMassOf(b.body) == 0;
        bool bMoves = fast(b) && inverseMassOf(a.body) == 0;
        if (!aMoves && !bMoves) continue;
        const ColliderState& mover = aMoves ? a : b;
        float t = sweep(mover, aMoves ? b : a, true);
        if (t >= 1) continue;
        if (earliest.empty()) earliest.assign(stepBodies_.size(), 1.0f);
        float& e = earliest[static_cast<size_t>(mover.body)];
        e = std::min(e, t);
    }
    for (size_t i = 0; i < earliest.size(); ++i)
        if (earliest[i] < 1) stepBodies_[i].offset = stepBodies_[i].motion * (earliest[i] - 1);
}

float PhysicsWorld::inverseMassOf(int body) const {
    return body < 0 ? 0.0f : stepBodies_[static_cast<size_t>(body)].inverseMass;
}

Vec3 PhysicsWorld::bodyVelocity(int body) const {
    return body < 0 ? Vec3{} : stepBodies_[static_cast<size_t>(body)].velocity;
}

Shape PhysicsWorld::currentShape(const ColliderState& c) const {
    return c.body < 0 ? c.shape : c.shape.moved(stepBodies_[static_cast<size_t>(c.body)].offset);
}

void PhysicsWorld::moveBody(int body, Vec3 delta) {
    if (body < 0) return;
    BodyState& s = stepBodies_[static_cast<size_t>(body)];
    s.offset += allowedLinear(*s.body, delta);
}

void PhysicsWorld::pushBody(int body, Vec3 impulse) {
    if (body < 0) return;
    BodyState& s = stepBodies_[static_cast<size_t>(body)];
    s.velocity += allowedLinear(*s.body, impulse * s.inverseMass);
}

void PhysicsWorld::resolve(SolidPair& pair) {
    const ColliderState& a = stepColliders_[pair.a];
    const ColliderState& b = stepColliders_[pair.b];
    ShapeContact c;
    if (!geometry::contact(currentShape(a), currentShape(b), 0, c) || c.depth <= 0) return;
    float wa = inverseMassOf(a.body), wb = inverseMassOf(b.body);
    float total = wa + wb;
    moveBody(a.body, c.normal * (c.depth * wa / total));
    moveBody(b.body, c.normal * (-c.depth * wb / total));

    Vec3 va = bodyVelocity(a.body), vb = bodyVelocity(b.body);
    if (!pair.met) {
        pair.relativeVelocity = vb - va;
        pair.met = true;
    }
    Vec3 relative = va - vb;
    float approach = Vec3::dot(relative, c.normal);
    if (approach >= 0) return;
    float j = -approach / total;
    Vec3 impulse = c.normal * j;
    Vec3 sliding = relative - c.normal * approach;
    float slide = sliding.magnitude();
    if (slide > 1e-6f) impulse -= sliding * (std::min(slide / total, friction * j) / slide);
    pushBody(a.body, impulse);
    pushBody(b.body, -impulse);
    pair.impulse += impulse;
}

void PhysicsWorld::writeBack() {
    for (BodyState& s : stepBodies_) {
        if (s.inverseMass <= 0) continue;
        if (s.offset != Vec3::zero()) {
            Transform* t = s.body->transform();
            t->setPosition(t->position() + s.offset);
        }
        s.body->velocity_ = s.velocity;
    }
}

// ---- contacts and triggers -------------------------------------------------------------

std::vector<PhysicsWorld::Touch> PhysicsWorld::collectTouches() const {
    std::vector<Touch> now;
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
        now.push_back(t);
    };
    for (const SolidPair& p : solidPairs_) {
        ShapeContact c;
        if (geometry::contact(currentShape(stepColliders_[p.a]), currentShape(stepColliders_[p.b]),
                              contactOffset, c))
            add(p.a, p.b, false, c, &p);
    }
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
    std::sort(now.begin(), now.end());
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
        Rigidbody* body = (forA ? t.bodyA : t.bodyB).get();
        notifySide(*self, *other, body, t.trigger, describeFor(t, forA, phase), phase);
    }
}

void PhysicsWorld::notifySide(Collider& self, Collider& other, Rigidbody* selfBody, bool trigger,
                              const Collision& c, Phase phase) {
    Ref<Collider> otherRef(&other);
    Ref<GameObject> targets[2] = {Ref<GameObject>(self.gameObject()), nullptr};
    if (selfBody && selfBody->gameObject() != self.gameObject())
        targets[1] = selfBody->gameObject();
    for (auto& target : targets) {
        for (size_t k = 0; target && k < target->components().size(); ++k) {
            if (!target->activeInHierarchy()) break;
            Collider* o = otherRef.get();
            if (!o) return;
            Component* comp = target->components()[k].get();
            if (trigger) {
                if (phase == Phase::Enter) comp->onTriggerEnter(*o);
                if (phase == Phase::Stay) comp->onTriggerStay(*o);
                if (phase == Phase::Exit) comp->onTriggerExit(*o);
            } else {
                if (phase == Phase::Enter) comp->onCollisionEnter(c);
                if (phase == Phase::Stay) comp->onCollisionStay(c);
                if (phase == Phase::Exit) comp->onCollisionExit(c);
            }
        }
    }
}

// ---- queries ---------------------------------------------------------------------------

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

// The physics step: springs, integration, pairs, fast bodies and the contact solver.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace qv {

namespace {

// Bodies may be pushed this far during a step, so their broad-phase boxes are grown by it.
constexpr float kSolverSlack = 0.1f;

// Removes the frozen axes of a body from a linear change.
Vec3 allowedLinear(RigidbodyConstraints c, Vec3 v) {
    if (hasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (hasConstraint(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (hasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vec3 allowedLinear(const Rigidbody& b, Vec3 v) {
    return allowedLinear(b.constraints, v);
}

Vec3 allowedAngular(const Rigidbody& b, Vec3 w) {
    // The single switch wins over the three per-axis flags, so with it set no spin is left on any
    // axis.
    if (b.freezeRotation) return {};
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (hasConstraint(b.constraints, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

Bounds grown(const Bounds& b, float by) {
    return {b.center, b.extents + Vec3{by, by, by}};
}

// Which of the contact and trigger callbacks some component of the object overrides.
uint32_t callbackKindsOf(const GameObject& go) {
    uint32_t kinds = 0;
    // Each kind is asked for on its own, so that heard() can later tell an object that overrides a
    // stay from one that only overrides an enter or exit.
    for (uint32_t kind : {kTriggerCalls, kCollisionCalls, kTriggerStayCall, kCollisionStayCall})
        if (go.componentsOverrideAny(kind)) kinds |= kind;
    return kinds;
}

}  // namespace

void PhysicsWorld::physicsStep(float dt) {
    // Nothing is touched for a zero or negative step; integrate() divides by dt.
    if (dt <= 0) return;
    compact();
    stepBodies_.clear();
    bodyOwners_.clear();
    for (Rigidbody* b : bodies_) {
        // The index is valid only while the step runs. applySprings() takes a negative one to mean
        // that the body is not taking part.
        b->stepIndex_ = static_cast<int>(stepBodies_.size());
        bodyOwners_.emplace_back(b->gameObject(), b->stepIndex_);
        // An inverse mass of 0 marks a body the solver may not move. The floor under the mass
        // keeps the division finite for a mass of zero or less.
        stepBodies_.push_back({b,
                               {},
                               {},
                               b->isKinematic ? 0.0f : 1.0f / std::max(b->mass, 1e-7f),
                               {},
                               b->constraints});
    }
    stepMoves_.assign(stepBodies_.size(), 0);
    // By object; of two bodies on one object the first one counts.
    std::sort(bodyOwners_.begin(), bodyOwners_.end());
    // Springs change velocity_, which integrate() then reads, so their pull already counts in this
    // step's movement.
    applySprings(dt);
    integrate(dt);
    gatherColliders();
    findPairs();
    catchFastBodies();
    // Comes after catchFastBodies(), because the offsets set there are part of the input compared
    // with the step before.
    reuseSettledIslands();
    // Each pass corrects pairs one after another, and each sees what the earlier ones did. Reused
    // pairs are left out, as their bodies already carry the finished result.
    for (int i = 0; i < solverIterations; ++i)
        for (SolidPair& p : solidPairs_)
            if (!p.reused) resolve(p);
    rememberSolved();
    writeBack();
    refreshQueryIndexAfterStep();
    // The list is borrowed for its memory, and report() puts a cleared one back for the next step.
    std::vector<Touch> now = std::move(spareTouches_);
    now.clear();
    collectTouches(now);
    // Done before report(), whose callbacks may destroy bodies and leave these plain pointers
    // dangling.
    for (BodyState& s : stepBodies_)
        s.body->stepIndex_ = -1;
    report(std::move(now));
}

// Turns each joint's stretch and damping into one impulse along the line between its anchors.
// Velocities are changed at once, so a later joint on the same body sees the result of the earlier
// ones.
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
        // Done once per joint: the place where the anchor is now becomes the connected anchor, in
        // the other body's space or, without one, in the world.
        if (j->autoConfigureConnectedAnchor && !j->anchorConfigured_) {
            j->connectedAnchor = other ? other->transform()->inverseTransformPoint(anchor) : anchor;
            j->anchorConfigured_ = true;
        }
        Vec3 target =
            other ? other->transform()->transformPoint(j->connectedAnchor) : j->connectedAnchor;
        Vec3 along = anchor - target;
        float distance = along.magnitude();
        // With the two ends in one place there is no direction to pull in, and the division below
        // would break down.
        if (distance < 1e-6f) continue;
        Vec3 dir = along / distance;
        // A minimum above the maximum is no limit at all: the joint acts as a rope.
        float lo = j->minDistance <= j->maxDistance ? j->minDistance : 0.0f;
        float hi = j->maxDistance;
        float stretch = 0;
        // Stretch is measured from the limit, not from the edge of the tolerance. With limits 1
        // and 3 and tolerance 0.1, a distance of 3.5 gives 0.5, 0.5 gives -0.5, and 3.05 gives no
        // pull.
        if (distance > hi + j->tolerance) stretch = distance - hi;
        if (distance < lo - j->tolerance) stretch = distance - lo;
        if (stretch == 0) continue;
        BodyState& self = stepBodies_[static_cast<size_t>(body->stepIndex_)];
        Vec3 otherVelocity = other ? other->velocity_ : Vec3{};
        // Positive while the body moves away from the target, since dir points from the target to
        // the anchor.
        float closing = Vec3::dot(body->velocity_ - otherVelocity, dir);
        float wSelf = self.inverseMass * j->massScale;
        float wOther = other ? stepBodies_[static_cast<size_t>(other->stepIndex_)].inverseMass *
                                   j->connectedMassScale
                             : 0.0f;
        // Neither end can be moved, and the impulse below divides by this sum.
        if (wSelf + wOther <= 0) continue;
        // Damping never more than cancels the closing speed, so stiff dampers stay stable.
        float damping = std::min(j->damper * (wSelf + wOther) * dt, 1.0f) * closing;
        // For example, damper 10, weights adding up to 1 and a dt of 0.02 take away 0.2 of the
        // speed along the joint; a damper of 50 or more takes all of it.
        float springPart = j->spring * stretch * dt;
        Vec3 impulse = dir * (springPart + damping / (wSelf + wOther));
        body->velocity_ -= allowedLinear(*body, impulse * wSelf);
        if (other) other->velocity_ += allowedLinear(*other, impulse * wOther);
    }
}

// Velocity is brought up to date first and the position moved with the new value. Transforms are
// written here, so the shapes gathered afterwards stand where the step ends, before the solver's
// corrections.
void PhysicsWorld::integrate(float dt) {
    for (BodyState& s : stepBodies_) {
        Rigidbody& b = *s.body;
        Transform* t = b.transform();
        Vec3 position = t->position();
        if (b.isKinematic) {
            Vec3 target = b.hasMoveTarget_ ? b.moveTarget_ : position;
            // The speed implied by the move, for the solver and the reports. Its motion stays
            // zero, so a kinematic body is never swept as a fast one.
            s.velocity = (target - position) / dt;
            if (b.hasMoveTarget_) t->setPosition(target);
            if (b.hasRotationTarget_) t->setRotation(b.rotationTarget_);
        } else {
            Vec3 acceleration = b.pendingAcceleration_;
            if (b.useGravity) acceleration += gravity;
            Vec3 v = b.velocity_ + b.pendingVelocityChange_ + acceleration * dt;
            // Dividing by 1 + drag * dt slows the body without ever turning it round: drag 2 with
            // dt 0.5 halves the speed, and a huge drag only brings it near zero.
            v = v * (1.0f / (1.0f + std::max(b.drag, 0.0f) * dt));
            v = allowedLinear(b, v);
            Vec3 w = b.angularVelocity_ + b.pendingAngularVelocityChange_ +
                     b.pendingAngularAcceleration_ * dt;
            w = allowedAngular(b, w * (1.0f / (1.0f + std::max(b.angularDrag, 0.0f) * dt)));
            b.velocity_ = v;
            b.angularVelocity_ = w;
            // A requested position replaces the movement from velocity for this step, while the
            // velocity itself is kept.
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
                // The turn is multiplied on the left, so it is about a world axis; normalizing
                // keeps rounding errors from building up over many steps.
                t->setRotation(Quat::normalize(turn * t->rotation()));
            }
            s.velocity = v;
            // Taken from the positions rather than from v * dt, so a jump to a move target is
            // swept too.
            s.motion = t->position() - position;
        }
        // Requests last for one step, and are dropped here for kinematic bodies as well, which use
        // only the targets.
        b.pendingAcceleration_ = b.pendingVelocityChange_ = {};
        b.pendingAngularAcceleration_ = b.pendingAngularVelocityChange_ = {};
        b.hasMoveTarget_ = b.hasRotationTarget_ = false;
    }
}

// Fills lists that share one index per collider: states, traits, moving flags and bounds. A
// collider is skipped before anything is added or not at all, as the pairs look it up by that
// index in each of them.
void PhysicsWorld::gatherColliders() {
    stepColliders_.clear();
    stepTraits_.clear();
    stepMoving_.clear();
    stepBounds_.clear();
    spareShapes_.clear();
    // A cursor into the last step's shapes that only moves forward, which works because colliders
    // come in ascending id order.
    size_t shapesBefore = 0;
    for (Collider* c : colliders_) {
        int index = bodyIndexOf(*c);
        if (index >= 0 && !stepBodies_[static_cast<size_t>(index)].body->detectCollisions) continue;
        const GameObject* own = c->gameObject();
        uint32_t listens = callbackKindsOf(*own);
        if (index >= 0)
            listens |= callbackKindsOf(*stepBodies_[static_cast<size_t>(index)].body->gameObject());
        ColliderState s{c, c->worldId_, c->worldShape(), index, listens, false, false};
        s.sameShape = sameShapeAsBefore(s, shapesBefore);
        s.fast = movesFast(s);
        spareShapes_.push_back({s.id, s.shape});
        stepColliders_.push_back(s);
        stepTraits_.push_back({s.id, index, own->layer, c->isTrigger, inverseMassOf(index) > 0});
        // Kinematic bodies count as moving too, so they can meet triggers and dynamic bodies.
        stepMoving_.push_back(index >= 0);
        Bounds b = s.shape.bounds();
        if (index >= 0) {
            // The whole path of the step, so fast bodies still find what they passed.
            Vec3 motion = stepBodies_[static_cast<size_t>(index)].motion;
            // The box is where the step ends, and taking the motion off gives where it began. A
            // box from 9 to 10 after a motion of 6 is widened to reach from 3 to 10.
            b = Bounds::fromMinMax(Vec3::min(b.min(), b.min() - motion),
                                   Vec3::max(b.max(), b.max() - motion));
        }
        stepBounds_.push_back(grown(b, contactOffset + (index >= 0 ? kSolverSlack : 0)));
    }
    // Swapped only after the loop, since sameShapeAsBefore() reads the old list during it.
    solvedShapes_.swap(spareShapes_);
}

int PhysicsWorld::bodyIndexOf(const Collider& c) const {
    // The nearest object up the tree with a body, as attachedRigidbody() finds it, but
    // without searching every object's components in every step.
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Needs bodyOwners_ sorted. Index -1 sorts before every real one, so the search lands on
        // the first body of the object.
        auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(),
                                   std::pair<const GameObject*, int>(go, -1));
        if (it != bodyOwners_.end() && it->first == go) return it->second;
    }
    return -1;
}

void PhysicsWorld::findPairs() {
    // Only pairs with a body can meet; static colliders are never tested against each other.
    pairFinder_.find(stepBounds_, stepMoving_, candidates_);
    // The last step's pairs and keys are kept for reuseSettledIslands(), and the lists cleared
    // below are those from the step before that.
    solvedPairs_.swap(solidPairs_);
    solvedKeys_.swap(pairKeys_);
    solidPairs_.clear();
    pairKeys_.clear();
    triggerPairs_.clear();
    for (auto [i, j] : candidates_) {
        const PairTraits& a = stepTraits_[i];
        const PairTraits& b = stepTraits_[j];
        if (a.body == b.body) continue;  // parts of one body
        if (!validLayer(a.layer) || !validLayer(b.layer) || !layersCollide(a.layer, b.layer))
            continue;
        // A trigger pair needs no dynamic body. A solid pair needs at least one, which also keeps
        // the total inverse mass that resolve() divides by above zero.
        if (a.trigger || b.trigger) {
            triggerPairs_.emplace_back(i, j);
        } else if (a.dynamic || b.dynamic) {
            solidPairs_.emplace_back(i, j, a.body, b.body);
            // Added together with the pair, so both lists share an index.
            pairKeys_.push_back({a.id, b.id, a.body, b.body});
        }
    }
}

namespace {
// The thinnest part of a shape: moves longer than this may skip over things.
float thinnest(const Shape& s) {
    // Half a thickness in both cases: a ball of radius 0.5 counts as fast once it moves more than
    // 0.5 in a step.
    if (s.kind == Shape::Kind::Round) return s.radius;
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}
constexpr int kMaxSweepSamples = 64;
}  // namespace

bool PhysicsWorld::movesFast(const ColliderState& c) const {
    if (c.body < 0) return false;
    const BodyState& b = stepBodies_[static_cast<size_t>(c.body)];
    return b.inverseMass > 0 && b.motion.magnitude() > thinnest(c.shape);
}

float PhysicsWorld::sweep(const ColliderState& mover, const ColliderState& other,
                          bool solid) const {
    // Samples along the step's path, closer than half the mover's thinnest part: the first
    // one that sinks in well (solid) or touches at all (trigger). 2 when none does.
    Vec3 motion = stepBodies_[static_cast<size_t>(mover.body)].motion;
    // The floor keeps a flat shape from causing a division by zero.
    float thin = std::max(thinnest(mover.shape), 1e-4f);
    int samples =
        std::min(kMaxSweepSamples, static_cast<int>(std::ceil(motion.magnitude() / (0.5f * thin))));
    Shape target = currentShape(other);
    for (int k = 1; k <= samples; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(samples);
        // The gathered shape is at the end of the path, so it is moved back: t = 0.25 undoes three
        // quarters of the motion and t = 1 none.
        Shape at = mover.shape.moved(motion * (t - 1));
        if (!solid) {
            if (geometry::overlaps(at, target)) return t;
            continue;
        }
        ShapeContact c;
        // Asking for some depth lets a body that only grazes a surface, such as one sliding over a
        // floor, go on.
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
        bool aMoves = a.fast && inverseMassOf(b.body) == 0;
        bool bMoves = b.fast && inverseMassOf(a.body) == 0;
        if (!aMoves && !bMoves) continue;
        const ColliderState& mover = aMoves ? a : b;
        float t = sweep(mover, aMoves ? b : a, true);
        // A result of 1 is the end position, which the solver sees anyway, and 2 means nothing was
        // hit.
        if (t >= 1) continue;
        if (earliest.empty()) earliest.assign(stepBodies_.size(), 1.0f);
        float& e = earliest[static_cast<size_t>(mover.body)];
        e = std::min(e, t);
    }
    // A motion of 8 stopped at 0.25 gives an offset of -6. When nothing was caught the list is
    // empty and no offset changes.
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

// The result refers either to the collider's own shape or to scratch, so scratch must outlive its
// use.
const Shape& PhysicsWorld::currentShape(const ColliderState& c, Shape& scratch) const {
    if (c.body < 0) return c.shape;
    scratch = c.shape.moved(stepBodies_[static_cast<size_t>(c.body)].offset);
    return scratch;
}

void PhysicsWorld::moveBody(int body, Vec3 delta) {
    if (body < 0) return;
    BodyState& s = stepBodies_[static_cast<size_t>(body)];
    s.offset += allowedLinear(s.constraints, delta);
    // Counted even if frozen axes swallow the whole change. That costs at most a needless second
    // look at a pair, while a missed count would leave settledApart() trusting an old answer.
    ++stepMoves_[static_cast<size_t>(body)];
}

uint32_t PhysicsWorld::movesOf(int body) const {
    return body < 0 ? 0 : stepMoves_[static_cast<size_t>(body)];
}

void PhysicsWorld::pushBody(int body, Vec3 impulse) {
    if (body < 0) return;
    BodyState& s = stepBodies_[static_cast<size_t>(body)];
    s.velocity += allowedLinear(s.constraints, impulse * s.inverseMass);
}

bool PhysicsWorld::settledApart(const SolidPair& pair) const {
    // Their shapes depend on nothing but the offsets, so a pair found apart that has not
    // moved since is apart again.
    return pair.apart && pair.movesA == movesOf(pair.bodyA) && pair.movesB == movesOf(pair.bodyB);
}

// Pushes one overlapping pair apart and removes its approach speed, with friction. The changes go
// to the step's offsets and velocities, and writeBack() carries them over to the bodies.
void PhysicsWorld::resolve(SolidPair& pair) {
    if (settledApart(pair)) return;
    const ColliderState& a = stepColliders_[pair.a];
    const ColliderState& b = stepColliders_[pair.b];
    // Looked at with the contact offset, so a pair that ends the step apart has its report
    // ready; only touching pairs push.
    Shape scratchA, scratchB;
    ShapeContact c;
    bool touching = false;
    const bool near = geometry::contact(currentShape(a, scratchA), currentShape(b, scratchB),
                                        std::max(contactOffset, 0.0f), c, touching);
    if (!touching || c.depth <= 0) {
        // The move counts are noted with the answer, so it holds until either body is moved again.
        pair.apart = true;
        pair.movesA = movesOf(a.body);
        pair.movesB = movesOf(b.body);
        pair.near = near;
        if (near) pair.nearContact = c;
        return;
    }
    pair.apart = false;
    float wa = inverseMassOf(a.body), wb = inverseMassOf(b.body);
    float total = wa + wb;
    // The overlap is shared out by inverse mass, so the lighter body yields more. With depth 0.3
    // and inverse masses 1 and 0.5, a moves 0.2 along the normal and b 0.1 against it.
    moveBody(a.body, c.normal * (c.depth * wa / total));
    moveBody(b.body, c.normal * (-c.depth * wb / total));

    Vec3 va = bodyVelocity(a.body), vb = bodyVelocity(b.body);
    // Kept from the first touch only, before this pair's own push changes the velocities, so the
    // report tells how the bodies met.
    if (!pair.met) {
        pair.relativeVelocity = vb - va;
        pair.met = true;
    }
    Vec3 relative = va - vb;
    float approach = Vec3::dot(relative, c.normal);
    // Already parting or at rest along the normal: the overlap is corrected, but no impulse is
    // given.
    if (approach >= 0) return;
    // Just enough to bring the approach speed to zero, so there is no bounce.
    float j = -approach / total;
    Vec3 impulse = c.normal * j;
    Vec3 sliding = relative - c.normal * approach;
    float slide = sliding.magnitude();
    // Friction stops the sliding or reaches friction * j, whichever is less. With slide 4, total
    // 1, friction 0.5 and j 2, the limit is 1, so a quarter of the sliding is removed.
    if (slide > 1e-6f) impulse -= sliding * (std::min(slide / total, friction * j) / slide);
    pushBody(a.body, impulse);
    pushBody(b.body, -impulse);
    // Summed over all passes as the push on a; describeFor() turns the sign for b.
    pair.impulse += impulse;
}

void PhysicsWorld::writeBack() {
    for (BodyState& s : stepBodies_) {
        // Kinematic bodies were placed by integrate(), and the solver changes neither their
        // velocity nor their offset.
        if (s.inverseMass <= 0) continue;
        if (s.offset != Vec3::zero()) {
            Transform* t = s.body->transform();
            t->setPosition(t->position() + s.offset);
        }
        s.body->velocity_ = s.velocity;
    }
}

}  // namespace qv

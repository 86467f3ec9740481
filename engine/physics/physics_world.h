#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/physics/collision.h"
#include "engine/physics/pair_finder.h"
#include "engine/physics/query_index.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;
class Runtime;
class SpringJoint;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The first thing a ray met.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// The runtime's physics: the colliders, bodies and joints of awake, active objects, the
// physics step and the queries. Each step integrates the bodies, settles contacts, then
// reports trigger and collision enter, stay and exit to every component of the objects
// involved (the collider's object, and its body's object when that is another one).
// Everything runs in the order colliders joined the world, so a step is deterministic.
class PhysicsWorld : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    explicit PhysicsWorld(Runtime& rt) : runtime_(&rt) {}
    static PhysicsWorld& of(Runtime& rt);

    Vec3 gravity{0, -9.81f, 0};
    // What queries do with triggers when asked to use the global setting.
    bool queriesHitTriggers = true;
    // Coulomb friction between every pair of touching solid colliders.
    float friction = 0.6f;
    int solverIterations = 4;
    // Colliders closer than this count as touching.
    float contactOffset = 0.01f;
    // An island of bodies touching only each other and the stage that comes to the solver
    // exactly as in the step before takes that step's result instead of being solved again,
    // to the same bits. Off, every island is solved afresh.
    bool settleUnchangedIslands = true;
    // The solid pairs the last step settled that way.
    size_t pairsSettledAgain() const { return pairsSettledAgain_; }

    // The layer collision matrix: pairs of layers (0..31) whose colliders pass through each
    // other and raise no contacts or triggers. A layer may ignore itself.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    // Queries see the current transforms and every enabled collider, whether its body
    // detects collisions or not. Results come in the order colliders joined the world.
    std::vector<Collider*> overlapBox(
        Vec3 center, Vec3 halfExtents, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> overlapSphere(
        Vec3 center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool checkSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule of `radius` around the segment p0..p1 (any direction).
    bool checkCapsule(Vec3 p0, Vec3 p1, float radius, uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider along the ray. Colliders the ray starts inside are not hit.
    std::optional<RaycastHit> raycast(
        Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    void physicsStep(float dt) override;

    // Used by the components as they are enabled and disabled.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addJoint(SpringJoint& j);
    void removeJoint(SpringJoint& j);

  private:
    // A body during one step. Kinematic bodies have no inverse mass.
    struct BodyState {
        Rigidbody* body;
        Vec3 velocity;  // kinematic: the velocity of its move this step
        Vec3 offset;    // correction from contacts, written back at the end of the step
        float inverseMass;
        Vec3 motion;  // how far integration moved it this step
        // The body's, held here so the solver never reaches into the component.
        RigidbodyConstraints constraints;
    };
    // A collider taking part in one step: its shape after integration and its body.
    struct ColliderState {
        Collider* collider;
        uint64_t id;  // the collider's worldId_, read without reaching the collider
        Shape shape;
        int body;  // -1: static
        // The callback kinds (kTriggerCalls, kCollisionCalls and the stay calls alone) some
        // component of its object or of its body's object overrides, as the step found them.
        uint32_t listens;
        bool sameShape;  // to the bit as in the step before
        // Moved farther in the step than its thinnest part, so it may have passed things.
        bool fast;
    };
    // What the pair test reads of a collider, apart from its shape: a crowd's candidates
    // then stay within the first-level cache instead of reading one ColliderState each.
    struct PairTraits {
        uint64_t id;
        int body;
        int layer;
        bool trigger;  // the collider's, read once a step rather than once a pair
        bool dynamic;  // its body has mass
    };
    struct SolidPair {
        // Made in place in the list: a copy of one built beside it waits for its stores.
        SolidPair(uint32_t a_, uint32_t b_, int bodyA_, int bodyB_)
            : a(a_), b(b_), bodyA(bodyA_), bodyB(bodyB_) {}
        uint32_t a, b;
        int bodyA, bodyB;       // of a and b, as in their ColliderState
        bool met = false;       // relativeVelocity has been taken
        Vec3 relativeVelocity;  // b's velocity minus a's, as they met
        Vec3 impulse;           // on a
        // Found apart when the bodies' offsets had changed this often: until either moves
        // again, they still are, and `near` (within the contact offset, as `nearContact`)
        // holds too.
        bool apart = false;
        bool near = false;
        uint32_t movesA = 0, movesB = 0;
        ShapeContact nearContact;
        // Settled by taking the step before's result: its whole island came to the solver
        // as it did then.
        bool reused = false;
        // What the report found: whether they touch within the contact offset, and how.
        bool touched = false;
        ShapeContact touch;
    };
    // A solid pair as the next step finds it again, by its colliders' ids: beside the
    // pairs, so the search through the step before's pairs reads nothing else.
    struct PairKey {
        uint64_t idA, idB;
        int bodyA, bodyB;
    };
    // What a body came to the solver with: all the solver reads of it.
    struct SolverInput {
        Vec3 velocity, offset;
        float inverseMass;
        RigidbodyConstraints constraints;
    };
    // A body's part in the step before, by its place in the step's list of bodies.
    struct SolvedBody {
        Rigidbody* body = nullptr;
        SolverInput in{};
        uint32_t pairs = 0;  // solid pairs it was in
        Vec3 velocity, offset;
    };
    struct SolvedShape {
        uint64_t id;
        Shape shape;
    };
    // The world's settings the solver reads.
    struct SolverSettings {
        float friction, contactOffset;
        int iterations;
        bool operator==(const SolverSettings&) const = default;
    };
    // Two colliders in contact, by the order they joined the world. The handles are taken
    // from the step before when the touch goes on, so a lasting contact costs no new ones.
    struct Touch {
        // Made in place in the list, as a solid pair is.
        Touch(uint64_t idA_, uint64_t idB_, bool trigger_, uint32_t stepA_, uint32_t stepB_,
              const ShapeContact& contact_, Vec3 relativeVelocity_, Vec3 impulse_)
            : idA(idA_),
              idB(idB_),
              trigger(trigger_),
              stepA(stepA_),
              stepB(stepB_),
              contact(contact_),
              relativeVelocity(relativeVelocity_),
              impulse(impulse_) {}
        uint64_t idA, idB;
        bool trigger;
        uint32_t stepA, stepB;  // the colliders in the step that found it
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        ShapeContact contact;   // normal from b towards a
        Vec3 relativeVelocity;  // b's velocity minus a's
        Vec3 impulse;           // on a
        bool operator<(const Touch& o) const {
            if (idA != o.idA) return idA < o.idA;
            if (idB != o.idB) return idB < o.idB;
            return trigger < o.trigger;
        }
    };
    enum class Phase { Enter, Stay, Exit };

    void compact();
    void integrate(float dt);
    void applySprings(float dt);
    void gatherColliders();
    Shape currentShape(const ColliderState& c) const;
    // The same without a copy for a static collider; `scratch` holds a moved body's.
    const Shape& currentShape(const ColliderState& c, Shape& scratch) const;
    bool settledApart(const SolidPair& pair) const;
    int bodyIndexOf(const Collider& c) const;
    void findPairs();
    float sweep(const ColliderState& mover, const ColliderState& other, bool solid) const;
    bool movesFast(const ColliderState& c) const;
    void catchFastBodies();
    bool sameShapeAsBefore(const ColliderState& c, size_t& cursor) const;
    uint32_t islandOf(uint32_t body);
    void reuseSettledIslands();
    void rememberSolved();
    void resolve(SolidPair& pair);
    void moveBody(int body, Vec3 delta);
    void pushBody(int body, Vec3 impulse);
    Vec3 bodyVelocity(int body) const;
    float inverseMassOf(int body) const;
    uint32_t movesOf(int body) const;
    void writeBack();
    void collectTouches(std::vector<Touch>& now);
    void takeHandles(Touch& now, Touch* before) const;
    bool tookPart(uint64_t id) const;
    void report(std::vector<Touch> now);
    bool heard(const Touch& t, Phase phase) const;
    // Both return whether a callback the listener itself overrides was called.
    static bool deliver(const Touch& t, Phase phase);
    static bool notifySide(const Ref<Collider>& selfRef, Rigidbody* selfBody, const Touch& t,
                           bool forA, Phase phase);
    static Collision describeFor(const Touch& t, bool forA, Phase phase);
    static bool validLayer(int layer) { return layer >= 0 && layer < LayerTable::kCount; }
    bool layersCollide(int a, int b) const;
    bool passesFilter(const Collider& c, uint32_t mask, QueryTriggerInteraction triggers) const;
    void refreshQueryIndex();
    void markStale(Collider& c);
    void markMovedStale(const Transform& moved);
    void rebuildQueryIndex();
    void refreshQueryIndexAfterStep();
    std::vector<Collider*> overlapping(const Shape& shape, uint32_t mask,
                                       QueryTriggerInteraction triggers);
    bool overlapsAny(const Shape& shape, uint32_t mask, QueryTriggerInteraction triggers);

    Runtime* runtime_;
    // Bit b of entry a: layers a and b ignore each other.
    std::array<uint32_t, 32> ignoredLayers_{};
    std::vector<Collider*> colliders_;  // by join order
    std::vector<Rigidbody*> bodies_;
    std::vector<SpringJoint*> joints_;
    bool removals_ = false;  // null entries wait in the lists above
    uint64_t nextId_ = 1;
    std::vector<Touch> touches_;
    // Storage of the lists a step's report builds, kept between steps.
    std::vector<Touch> spareTouches_;
    std::vector<std::pair<const Touch*, Phase>> events_;

    // Working lists of the step, kept to reuse their storage.
    std::vector<BodyState> stepBodies_;
    // Per body: how often the solver has changed its offset. Apart from the rest, as the
    // solver reads it for every pair, most of which it then skips.
    std::vector<uint32_t> stepMoves_;
    std::vector<std::pair<const GameObject*, int>> bodyOwners_;  // sorted
    std::vector<ColliderState> stepColliders_;                   // by join order
    std::vector<PairTraits> stepTraits_;                         // as stepColliders_
    std::vector<Bounds> stepBounds_;
    std::vector<bool> stepMoving_;  // has a body
    PairFinder pairFinder_;
    std::vector<PairFinder::Pair> candidates_;
    std::vector<SolidPair> solidPairs_;
    std::vector<PairKey> pairKeys_;  // as solidPairs_

    // The step before's solver, to settle again without solving an island whose bodies,
    // shapes and pairs all came as they did then (a crowd standing still): the solver's
    // result is a function of those alone. Pairs and shapes in the order of their ids.
    std::vector<SolidPair> solvedPairs_;
    std::vector<PairKey> solvedKeys_;  // as solvedPairs_
    std::vector<SolvedBody> solvedBodies_;
    std::vector<SolvedShape> solvedShapes_, spareShapes_;
    std::optional<SolverSettings> solvedWith_;
    std::vector<uint32_t> islands_;       // per body: a body of its island, up to the root
    std::vector<uint32_t> bodyPairs_;     // per body: the solid pairs it is in
    std::vector<uint8_t> settled_;        // per island root: every part came as before
    std::vector<uint32_t> matchedPairs_;  // per pair: where the step before's search stopped
    size_t pairsSettledAgain_ = 0;
    std::vector<std::pair<uint32_t, uint32_t>> triggerPairs_;

    // The queries' index over all colliders. Colliders are refreshed one by one when their
    // transform or a parent's moved (the runtime's pose changes), and all after a step.
    QueryIndex queryIndex_;
    std::unordered_map<const Transform*, std::vector<Collider*>> collidersOn_;
    std::vector<uint32_t> staleSlots_;
    std::vector<uint32_t> found_;
};

}  // namespace qv

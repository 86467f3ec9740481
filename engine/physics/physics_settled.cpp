// Islands the solver settles again from the step before's result: bodies touching only each
// other and the stage that came to the solver exactly as they did then.
#include <algorithm>

#include "engine/math/same_bits.h"
#include "engine/physics/physics_world.h"

namespace qv {

// What the solver reads is compared bit by bit (sameBits): a value equal to the bit gives the
// same result. Padding would make equal shapes differ.
static_assert(sizeof(Shape) == 14 * sizeof(float));

bool PhysicsWorld::sameShapeAsBefore(const ColliderState& c, size_t& cursor) const {
    // The step before's shapes are in the order of their ids, as the step's colliders are.
    while (cursor < solvedShapes_.size() && solvedShapes_[cursor].id < c.id)
        ++cursor;
    return cursor < solvedShapes_.size() && solvedShapes_[cursor].id == c.id &&
           sameBits(solvedShapes_[cursor].shape, c.shape);
}

uint32_t PhysicsWorld::islandOf(uint32_t body) {
    while (islands_[body] != body)
        body = islands_[body] = islands_[islands_[body]];
    return body;
}

void PhysicsWorld::reuseSettledIslands() {
    static_assert(sizeof(SolverSettings) == 3 * sizeof(float));
    // Bodies are joined into islands by the pairs between them; a static collider joins
    // nothing, as the solver never moves it.
    const auto n = static_cast<uint32_t>(stepBodies_.size());
    islands_.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        islands_[i] = i;
    bodyPairs_.assign(n, 0);
    auto someBodyOf = [](const SolidPair& p) {
        return static_cast<uint32_t>(std::max(p.bodyA, p.bodyB));
    };
    for (const SolidPair& p : solidPairs_) {
        if (p.bodyA >= 0) ++bodyPairs_[static_cast<size_t>(p.bodyA)];
        if (p.bodyB >= 0) ++bodyPairs_[static_cast<size_t>(p.bodyB)];
        if (p.bodyA < 0 || p.bodyB < 0) continue;
        const uint32_t a = islandOf(static_cast<uint32_t>(p.bodyA));
        const uint32_t b = islandOf(static_cast<uint32_t>(p.bodyB));
        if (a != b) islands_[std::max(a, b)] = std::min(a, b);
    }
    // Every body's parent comes before it, so one pass in order leaves each on its root.
    for (uint32_t i = 0; i < n; ++i)
        islands_[i] = islands_[islands_[i]];
    const SolverSettings settings{friction, contactOffset, solverIterations};
    const bool sameSettings =
        settleUnchangedIslands && solvedWith_ && sameBits(*solvedWith_, settings);
    settled_.assign(n, sameSettings ? 1 : 0);

    // A body comes as before when it is the same one at the same place in the list, with
    // the same inputs and as many pairs; the step before's result stays beside its inputs.
    solvedBodies_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        // Field by field from where they lie: a copy gathered first would wait for its stores.
        const BodyState& s = stepBodies_[i];
        SolvedBody& before = solvedBodies_[i];
        if (before.body != s.body || before.pairs != bodyPairs_[i] ||
            !sameBits(before.in.velocity, s.velocity) || !sameBits(before.in.offset, s.offset) ||
            !sameBits(before.in.inverseMass, s.inverseMass) ||
            before.in.constraints != s.constraints)
            settled_[islands_[i]] = 0;
        before.body = s.body;
        before.in = {s.velocity, s.offset, s.inverseMass, s.constraints};
        before.pairs = bodyPairs_[i];
    }

    // Each pair, found again by its colliders' ids, with the same bodies and shapes; with as
    // many pairs to each body, an island then has the very pairs it had.
    matchedPairs_.assign(solidPairs_.size(), 0);
    size_t k = 0;
    auto precedes = [](const PairKey& x, const PairKey& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    };
    for (size_t q = 0; q < solidPairs_.size(); ++q) {
        const SolidPair& p = solidPairs_[q];
        const PairKey& key = pairKeys_[q];
        while (k < solvedKeys_.size() && precedes(solvedKeys_[k], key))
            ++k;
        const bool found = k < solvedKeys_.size() && solvedKeys_[k].idA == key.idA &&
                           solvedKeys_[k].idB == key.idB;
        if (!found || solvedKeys_[k].bodyA != key.bodyA || solvedKeys_[k].bodyB != key.bodyB ||
            !stepColliders_[p.a].sameShape || !stepColliders_[p.b].sameShape)
            settled_[islands_[someBodyOf(p)]] = 0;
        matchedPairs_[q] = static_cast<uint32_t>(k);
    }

    pairsSettledAgain_ = 0;
    for (size_t q = 0; q < solidPairs_.size(); ++q) {
        SolidPair& p = solidPairs_[q];
        if (!settled_[islands_[someBodyOf(p)]]) continue;
        ++pairsSettledAgain_;
        const uint32_t a = p.a, b = p.b;
        p = solvedPairs_[matchedPairs_[q]];
        p.a = a;
        p.b = b;
        p.reused = true;
    }
    for (uint32_t i = 0; i < n; ++i) {
        if (!settled_[islands_[i]]) continue;
        stepBodies_[i].velocity = solvedBodies_[i].velocity;
        stepBodies_[i].offset = solvedBodies_[i].offset;
    }
}

void PhysicsWorld::rememberSolved() {
    for (size_t i = 0; i < stepBodies_.size(); ++i) {
        solvedBodies_[i].velocity = stepBodies_[i].velocity;
        solvedBodies_[i].offset = stepBodies_[i].offset;
    }
    solvedWith_ = SolverSettings{friction, contactOffset, solverIterations};
}

}  // namespace qv

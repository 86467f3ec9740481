// The query index follows colliders one by one as they move: these tests hold it against the
// plain answer (every collider's current shape, in join order) while things move, join and
// leave, and check that a move inside a physics step is seen by the next query of that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

// Moves its object, then asks where things are, all inside one fixedUpdate.
class TeleportAndLook : public Behaviour {
  public:
    Vec3 to;
    bool foundAtNewPose = false, foundAtOldPose = true, childFollowed = false;
    bool rayFoundIt = false;

    void fixedUpdate() override {
        Vec3 from = transform()->position();
        auto& world = PhysicsWorld::of(runtime());
        // Ask first, so the index is fresh before the move.
        world.checkSphere(from, 0.1f);
        transform()->setPosition(to);
        foundAtNewPose = hits(world.overlapSphere(to + Vec3{0, 1, 0}, 0.1f));
        foundAtOldPose = hits(world.overlapSphere(from + Vec3{0, 1, 0}, 0.1f));
        // The hand below rides along.
        childFollowed = !world.overlapSphere(to + Vec3{1, 1, 0}, 0.05f).empty();
        auto hit = world.raycast(to + Vec3{0, 10, 0}, Vec3::down(), 20);
        rayFoundIt = hit && hit->collider->gameObject() == gameObject();
        setEnabled(false);
    }

  private:
    bool hits(const std::vector<Collider*>& found) const {
        return std::any_of(found.begin(), found.end(),
                           [this](Collider* c) { return c->gameObject() == gameObject(); });
    }
};

class QueryIndexTest : public PhysicsFixture {};

TEST_F(QueryIndexTest, AColliderMovedDuringAStepIsSeenAtItsNewPoseInThatStep) {
    Rigidbody* body = unit("Mover", {0, 0, 0});
    body->isKinematic = true;
    GameObject* hand = rt.createObject("Hand", body->transform());
    hand->transform()->setLocalPosition({1, 1, 0});
    hand->addComponent<SphereCollider>()->radius = 0.1f;
    auto* look = body->gameObject()->addComponent<TeleportAndLook>();
    look->to = {7, 0, 3};  // several grid cells away
    step();
    EXPECT_TRUE(look->foundAtNewPose);
    EXPECT_FALSE(look->foundAtOldPose);
    EXPECT_TRUE(look->childFollowed) << "a child collider moves with its parent";
    EXPECT_TRUE(look->rayFoundIt);
}

// A collider's size changed with nothing moving shows from the next physics step, for a
// static collider and for a body's, asked about before and after it.
TEST_F(QueryIndexTest, ACollidersNewSizeIsSeenAfterTheNextStep) {
    floor();
    BoxCollider* crate = box("Crate", {5, 0.5f, 0}, {1, 1, 1}, 9);
    Rigidbody* body = unit("Unit", {-5, 0, 0}, 9);
    CapsuleCollider* capsule = body->getComponent<CapsuleCollider>();
    step();
    const uint32_t layer = 1u << 9;
    EXPECT_FALSE(world().checkSphere({6.5f, 0.5f, 0}, 0.1f, layer));
    EXPECT_FALSE(world().checkSphere({-3.5f, 1, 0}, 0.1f, layer));
    crate->size = {4, 1, 1};
    capsule->radius = 1.6f;
    step();
    EXPECT_TRUE(world().checkSphere({6.5f, 0.5f, 0}, 0.1f, layer)) << "the crate grew";
    EXPECT_TRUE(world().checkSphere({-3.5f, 1, 0}, 0.1f, layer)) << "the unit grew";
}

// A field of boxes, spheres and capsules, some moved between queries directly or through a
// parent, some leaving and joining again.
class IndexedField : public PhysicsFixture {
  protected:
    explicit IndexedField(uint32_t seed) : random_(seed) {
        for (int i = 0; i < 60; ++i) {
            GameObject* parent = i % 5 == 0 ? rt.createObject("Parent") : nullptr;
            GameObject* go = rt.createObject(std::string("C").append(std::to_string(i)),
                                             parent ? parent->transform() : nullptr);
            go->transform()->setPosition(randomPoint());
            if (i % 3 == 0) {
                go->addComponent<BoxCollider>()->size = {size(), size(), size()};
            } else if (i % 3 == 1) {
                go->addComponent<SphereCollider>()->radius = size() * 0.5f;
            } else {
                auto* c = go->addComponent<CapsuleCollider>();
                c->radius = 0.4f;
                c->height = 2;
            }
            if (i % 7 == 0) go->getComponent<Collider>()->isTrigger = true;
            if (i % 4 == 1) go->layer = kProbedLayer;
            order_.push_back(go->getComponent<Collider>());
            if (parent) parents_.push_back(parent->transform());
        }
        // A floor and a long wall, bigger than the grid keeps in cells.
        order_.push_back(box("Floor", {0, -1, 0}, {80, 1, 30}));
        order_.push_back(box("Wall", {0, 2, -12}, {80, 6, 1}));
    }

    Vec3 randomPoint() {
        std::uniform_real_distribution<float> x(-30, 30), y(-1, 4), z(-12, 12);
        return {x(random_), y(random_), z(random_)};
    }
    float size() { return std::uniform_real_distribution<float>(0.2f, 3.0f)(random_); }

    void shuffleSome() {
        std::uniform_int_distribution<size_t> pick(0, order_.size() - 3);
        for (int k = 0; k < 8; ++k)
            order_[pick(random_)]->transform()->setPosition(randomPoint());
        for (Transform* p : parents_)
            p->setPosition(p->position() + Vec3{0.7f, 0, -0.4f});
        // One leaves, one joins again at the end of the join order.
        Collider* leaving = order_[pick(random_)];
        leaving->setEnabled(false);
        std::erase(order_, leaving);
        Collider* back = gone_.empty() ? nullptr : gone_.front();
        if (back) {
            gone_.erase(gone_.begin());
            back->setEnabled(true);
            order_.push_back(back);
        }
        gone_.push_back(leaving);
    }

    // The nearest collider along the ray by testing every one, in join order, with the
    // normal where it is met.
    Collider* plainRaycast(Vec3 origin, Vec3 dir, float reach, float& distance,
                           Vec3& normal) const {
        Collider* best = nullptr;
        for (Collider* c : order_) {
            ShapeHit hit;
            if (!geometry::raycast(c->worldShape(), origin, dir, reach, hit)) continue;
            if (best && hit.distance >= distance) continue;
            best = c;
            distance = hit.distance;
            normal = hit.normal;
        }
        return best;
    }

    std::vector<Collider*> plainOverlap(const Shape& s, uint32_t mask = kAllLayers) const {
        std::vector<Collider*> out;
        for (Collider* c : order_)
            if (((mask >> c->gameObject()->layer) & 1u) && geometry::overlaps(s, c->worldShape()))
                out.push_back(c);
        return out;
    }

    static constexpr int kProbedLayer = 9;

    std::mt19937 random_;
    std::vector<Collider*> order_;  // join order
    std::vector<Collider*> gone_;
    std::vector<Transform*> parents_;
};

class QueryIndexAgreesTest : public ::testing::WithParamInterface<uint32_t>, public IndexedField {
  protected:
    QueryIndexAgreesTest() : IndexedField(GetParam()) {}
};

TEST_P(QueryIndexAgreesTest, RaysAndOverlapsMatchTestingEveryCollider) {
    PhysicsWorld& world = this->world();
    std::uniform_real_distribution<float> unit(-1, 1);
    int hits = 0, checksMet = 0, checksMissed = 0;
    for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 40; ++k) {
            Vec3 origin = randomPoint() * 1.4f;
            Vec3 dir{unit(random_), unit(random_), unit(random_)};
            // Straight down and along the axes, as ground rays and probes go.
            if (k % 4 == 0) dir = Vec3::down();
            if (k % 4 == 1) dir = {dir.x, 0, 0};
            dir = dir.normalized();
            if (dir == Vec3::zero()) continue;
            float reach = k % 3 == 0 ? std::numeric_limits<float>::infinity() : 25.0f;
            float plainDistance = 0;
            Vec3 plainNormal;
            Collider* plain = plainRaycast(origin, dir, reach, plainDistance, plainNormal);
            auto hit = world.raycast(origin, dir, reach);
            ASSERT_EQ(hit ? hit->collider.get() : nullptr, plain)
                << "round " << round << " ray " << k;
            if (hit) {
                EXPECT_FLOAT_EQ(hit->distance, plainDistance);
                EXPECT_EQ(hit->normal, plainNormal) << "round " << round << " ray " << k;
                ++hits;
            }
            Shape probe = Shape::box(origin, {1.5f, 1.5f, 1.5f});
            ASSERT_EQ(world.overlapBox(probe.center, probe.halfExtents), plainOverlap(probe));
            // The yes-or-no checks stop at the first collider they meet: they must still
            // answer as a look at every collider does, through all layers and through one.
            const Vec3 tip = origin + dir * 2.5f;
            for (uint32_t mask : {kAllLayers, 1u << kProbedLayer}) {
                const bool ball = !plainOverlap(Shape::sphere(origin, 1.2f), mask).empty();
                ASSERT_EQ(world.checkSphere(origin, 1.2f, mask), ball)
                    << "round " << round << " probe " << k << " mask " << mask;
                const bool stick = !plainOverlap(Shape::capsule(origin, tip, 0.5f), mask).empty();
                ASSERT_EQ(world.checkCapsule(origin, tip, 0.5f, mask), stick)
                    << "round " << round << " probe " << k << " mask " << mask;
                (ball ? checksMet : checksMissed) += 1;
            }
        }
        shuffleSome();
    }
    EXPECT_GT(hits, 100) << "the rays should mostly meet something";
    EXPECT_GT(checksMet, 50);
    EXPECT_GT(checksMissed, 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QueryIndexAgreesTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace qv::test

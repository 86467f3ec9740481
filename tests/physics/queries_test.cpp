/*
 * Checks the physics world's overlap, check and raycast queries against one fixed row of
 * colliders, and the world bounds the colliders report. The fixture's constructor builds the row
 * before each test, and the tests compare object names, hit distances and plain yes-or-no answers
 * with values worked out from those positions. No test here takes a physics step, so a query has
 * to see colliders as they stand when it is asked, including right after a move, a disable or a
 * destruction. Changing a position or size in the row shifts the expected numbers throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "tests/physics/physics_fixture.h"

namespace qv::test {
namespace {

constexpr int kPlayer = 8, kEnemy = 9, kProp = 10, kEnvironment = 11;

// Turns a layer number into its query mask: layer 8 gives 256. Masks are joined with | to search
// several layers at once.
uint32_t bit(int layer) {
    return 1u << layer;
}

// Along the x axis: a ground slab, an enemy's capsule, a pick-up trigger, a prop and a wall.
class QueriesTest : public PhysicsFixture {
  protected:
    // The order of creation matters: overlap results come back in join order, and the expected
    // lists spell it out as Ground, Enemy, Pickup, Crate, Wall. Along x the ground spans -10..10
    // with its top at y = 0, the enemy 1.5..2.5, the pick-up -2.5..-1.5, the crate 3.5..4.5 and
    // the wall 7.5..8.5.
    QueriesTest() {
        box("Ground", {0, -0.5f, 0}, {20, 1, 6}, kEnvironment);
        Rigidbody* enemy = unit("Enemy", {2, 0, 0}, kEnemy);
        enemy->isKinematic = true;
        GameObject* pickup = rt.createObject("Pickup");
        pickup->transform()->setPosition({-2, 0.5f, 0});
        auto* sphere = pickup->addComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        box("Crate", {4, 0.5f, 0}, {1, 1, 1}, kProp);
        box("Wall", {8, 2, 0}, {1, 4, 6}, kEnvironment);
    }

    // Keeps the order and any duplicates, so comparing name lists also checks the order of the
    // results and that no collider is reported twice.
    static std::vector<std::string> names(const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->gameObject()->name);
        return out;
    }
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct BoxQuery {
    const char* name;
    Vec3 center, halfExtents;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> expected;
};

class OverlapBoxTest : public QueriesTest, public ::testing::WithParamInterface<BoxQuery> {};

TEST_P(OverlapBoxTest, FindsTheCollidersInTheBox) {
    const BoxQuery& q = GetParam();
    EXPECT_EQ(names(world().overlapBox(q.center, q.halfExtents, q.mask, q.triggers)), q.expected);
}

// UseGlobal defers to the world's queriesHitTriggers flag, while Ignore leaves triggers out
// whatever the flag says.
const auto kUseGlobal = QueryTriggerInteraction::UseGlobal;
const auto kIgnore = QueryTriggerInteraction::Ignore;

// Extents are half sizes, so a row reaches centre ± extent. The first box spans x 0.8..1.6 and
// meets the enemy at 1.5; the second ends at 1.3 and misses. The wide box spans -0.1..4.1, taking
// in both enemy and crate. The touching box starts at 5 - 0.5 = 4.5, exactly the crate's face, and
// still counts.
INSTANTIATE_TEST_SUITE_P(
    Fixture, OverlapBoxTest,
    ::testing::Values(
        // A blow in front of the player at x = 1: reaches the enemy's capsule (x 1.5..2.5).
        BoxQuery{"hit_box_reaches_enemy",
                 {1.2f, 1, 0},
                 {0.4f, 0.4f, 1},
                 bit(kEnemy) | bit(kProp),
                 kUseGlobal,
                 {"Enemy"}},
        BoxQuery{
            "hit_box_short_of_enemy", {0.9f, 1, 0}, {0.4f, 0.4f, 1}, bit(kEnemy), kUseGlobal, {}},
        BoxQuery{"wide_box_in_join_order",
                 {2, 1, 0},
                 {2.1f, 0.4f, 1},
                 bit(kEnemy) | bit(kProp),
                 kUseGlobal,
                 {"Enemy", "Crate"}},
        BoxQuery{"mask_leaves_out_layers",
                 {2, 1, 0},
                 {2.1f, 0.4f, 1},
                 bit(kProp),
                 kUseGlobal,
                 {"Crate"}},
        BoxQuery{"everything",
                 {0, 0, 0},
                 {20, 5, 5},
                 kAllLayers,
                 kUseGlobal,
                 {"Ground", "Enemy", "Pickup", "Crate", "Wall"}},
        BoxQuery{"triggers_left_out",
                 {0, 0, 0},
                 {20, 5, 5},
                 kAllLayers,
                 kIgnore,
                 {"Ground", "Enemy", "Crate", "Wall"}},
        BoxQuery{"touching_faces_count",
                 {5, 0.5f, 0},
                 {0.5f, 0.1f, 0.1f},
                 bit(kProp),
                 kUseGlobal,
                 {"Crate"}},
        BoxQuery{"negative_extents_are_sizes",
                 {4, 0.5f, 0},
                 {-0.1f, -0.1f, -0.1f},
                 bit(kProp),
                 kUseGlobal,
                 {"Crate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, OverlapAndCheckSphere) {
    // The movement component's wall probe in front of a unit at x = 6.9.
    EXPECT_EQ(names(world().overlapSphere({7.2f, 1, 0}, 0.5f, bit(kEnvironment))),
              (std::vector<std::string>{"Wall"}));
    EXPECT_TRUE(world().checkSphere({7.2f, 1, 0}, 0.5f, bit(kEnvironment)));
    // The ball now ends at 6.4 + 0.5 = 6.9, short of the wall's face at 7.5. Its lowest point is y
    // = 0.5, so the ground, on the same layer, cannot answer instead.
    EXPECT_FALSE(world().checkSphere({6.4f, 1, 0}, 0.5f, bit(kEnvironment)));
    EXPECT_FALSE(world().checkSphere({7.2f, 1, 0}, 0.5f, bit(kPlayer)));
    // The pick-up is a trigger: seen unless the query leaves triggers out.
    EXPECT_TRUE(world().checkSphere({-2, 1.2f, 0}, 0.3f));
    EXPECT_FALSE(world().checkSphere({-2, 1.2f, 0}, 0.3f, kAllLayers, kIgnore));
    world().queriesHitTriggers = false;
    EXPECT_FALSE(world().checkSphere({-2, 1.2f, 0}, 0.3f));
    // An explicit Collide overrides the world flag switched off just above.
    EXPECT_TRUE(
        world().checkSphere({-2, 1.2f, 0}, 0.3f, kAllLayers, QueryTriggerInteraction::Collide));
}

// The two points are the centres of the end caps, so the radius reaches beyond them. A lower end
// at y = 0.4 with radius 0.5 gets down to -0.1 and meets the ground; one at 0.6 stops at 0.1 and
// does not.
TEST_F(QueriesTest, CheckCapsuleFindsGroundUnderAStandingUnit) {
    // The enemies' ground probe: from the middle of the body down to just above its bottom.
    EXPECT_TRUE(world().checkCapsule({-5, 1, 0}, {-5, 0.4f, 0}, 0.5f, bit(kEnvironment)));
    EXPECT_FALSE(world().checkCapsule({-5, 1.2f, 0}, {-5, 0.6f, 0}, 0.5f, bit(kEnvironment)));
    // Beyond the slab's end there is no ground.
    EXPECT_FALSE(world().checkCapsule({11, 1, 0}, {11, 0.4f, 0}, 0.5f, bit(kEnvironment)));
    // Sideways capsules work too.
    EXPECT_TRUE(world().checkCapsule({6, 1, 0}, {7, 1, 0}, 0.6f, bit(kEnvironment)));
}

TEST_F(QueriesTest, RaycastReportsTheNearestHit) {
    auto hit = world().raycast({0, 1, 0}, {1, 0, 0}, 100, bit(kEnemy) | bit(kEnvironment));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Enemy");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit->rigidbody(), hit->collider->gameObject()->getComponent<Rigidbody>());

    // Past the enemy (masked out) the wall's face at x = 7.5.
    hit = world().raycast({0, 1, 0}, {2, 0, 0}, 100, bit(kEnvironment));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Wall");
    // The direction passed in has length 2, yet the distance is in world units: it must be
    // normalised first, or this would not be 7.5.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    // The wall has no body, so rigidbody() is null and transform() gives the collider's own.
    EXPECT_EQ(hit->rigidbody(), nullptr);
    EXPECT_EQ(hit->transform(), hit->collider->transform());
}

TEST_F(QueriesTest, RaycastDownFindsTheGroundWithinReach) {
    // The player's ground ray: from the capsule's centre, half its height plus 0.1 long.
    auto hit = world().raycast({-5, 1, 0}, Vec3::down(), 1.1f, bit(kEnvironment));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    // From y = 1.2 a reach of 1.1 ends at 0.1, just above the slab; from y = 1 it ended at -0.1.
    EXPECT_FALSE(world().raycast({-5, 1.2f, 0}, Vec3::down(), 1.1f, bit(kEnvironment)));
    // The cliff probe past the slab's end finds nothing.
    EXPECT_FALSE(world().raycast({10.5f, 0.3f, 0}, Vec3::down(), 1, bit(kEnvironment)));
}

TEST_F(QueriesTest, RaycastSkipsWhatItStartsInAndTriggersWhenAsked) {
    auto hit = world().raycast({4, 0.5f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit) << "starting inside the crate, the ray finds the wall";
    EXPECT_EQ(hit->collider->gameObject()->name, "Wall");

    hit = world().raycast({-5, 0.5f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Pickup");
    hit = world().raycast({-5, 0.5f, 0}, {1, 0, 0}, 100, kAllLayers, kIgnore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Enemy");

    EXPECT_FALSE(world().raycast({-5, 0.5f, 0}, Vec3::zero(), 100)) << "no direction";
    // The pick-up's near side is at x = -2.5, which is 2.5 away from the start.
    EXPECT_FALSE(world().raycast({-5, 0.5f, 0}, {1, 0, 0}, 2.4f)) << "short of the pick-up";
}

// The box on layer 2 stands in front of the pick-up. With no mask given the ray passes through it;
// asking for kAllLayers brings it back.
TEST_F(QueriesTest, RaycastLeavesOutIgnoreRaycastLayerByDefault) {
    box("Invisible", {-4, 1, 0}, {0.2f, 2, 2}, 2);
    auto hit = world().raycast({-6, 0.6f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Pickup");
    hit = world().raycast({-6, 0.6f, 0}, {1, 0, 0}, 100, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name, "Invisible");
}

TEST_F(QueriesTest, QueriesFollowMovesDisablesAndDestruction) {
    GameObject* crate = rt.find("Crate");
    crate->transform()->setPosition({-8, 0.5f, 0});
    EXPECT_EQ(names(world().overlapSphere({-8, 0.5f, 0}, 0.1f, bit(kProp))),
              (std::vector<std::string>{"Crate"}));
    crate->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_TRUE(world().overlapSphere({-8, 0.5f, 0}, 0.1f, bit(kProp)).empty());
    // Enabled again before the object is switched off, so that the next empty result can only come
    // from setActive.
    crate->getComponent<BoxCollider>()->setEnabled(true);
    crate->setActive(false);
    EXPECT_TRUE(world().overlapSphere({-8, 0.5f, 0}, 0.1f, bit(kProp)).empty());
    crate->setActive(true);
    EXPECT_FALSE(world().overlapSphere({-8, 0.5f, 0}, 0.1f, bit(kProp)).empty());
    rt.destroyImmediate(crate);
    EXPECT_TRUE(world().overlapSphere({-8, 0.5f, 0}, 0.1f, bit(kProp)).empty());
}

TEST_F(QueriesTest, ScaledAndChildCollidersAreSizedInTheWorld) {
    GameObject* parent = rt.createObject("Big");
    parent->transform()->setPosition({0, 5, 3});
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = rt.createObject("Part", parent->transform());
    child->transform()->setLocalPosition({1, 0, 0});
    child->addComponent<BoxCollider>()->size = {1, 1, 1};
    // Centred at x = 2, two wide.
    EXPECT_TRUE(world().checkSphere({2.9f, 5, 3}, 0.05f));
    EXPECT_FALSE(world().checkSphere({3.1f, 5, 3}, 0.05f));
    Bounds b = child->getComponent<BoxCollider>()->bounds();
    EXPECT_EQ(b.center, (Vec3{2, 5, 3}));
    EXPECT_EQ(b.extents, (Vec3{1, 1, 1}));
}

TEST_F(QueriesTest, WorldBoundsOfEachShape) {
    GameObject* enemy = rt.find("Enemy");
    Bounds capsule = enemy->getComponent<CapsuleCollider>()->bounds();
    EXPECT_EQ(capsule.center, (Vec3{2, 1, 0}));
    EXPECT_EQ(capsule.extents, (Vec3{0.5f, 1, 0.5f}));

    GameObject* ball = rt.createObject("Ball");
    ball->transform()->setPosition({0, 4, 0});
    ball->transform()->setLocalScale({1, 3, 1});
    auto* sphere = ball->addComponent<SphereCollider>();
    sphere->center = {0, 1, 0};
    // The local centre's y of 1 is scaled by 3 and added to the position: 4 + 3 = 7.
    EXPECT_EQ(sphere->bounds().center, (Vec3{0, 7, 0})) << "the centre is scaled too";
    EXPECT_EQ(sphere->bounds().extents, (Vec3{1.5f, 1.5f, 1.5f})) << "by the largest axis";

    // A capsule squashed below twice its radius is a ball.
    GameObject* squat = rt.createObject("Squat");
    auto* low = squat->addComponent<CapsuleCollider>();
    low->height = 0.5f;
    // Its height of 0.5 is less than twice the radius, so the radius sets the extent on all three
    // axes.
    EXPECT_EQ(low->bounds().extents, (Vec3{0.5f, 0.5f, 0.5f}));

    GameObject* mesh = rt.createObject("Mesh");
    mesh->transform()->setPosition({1, 0, 0});
    auto* hull = mesh->addComponent<MeshCollider>();
    hull->size = {2, 0.5f, 1};
    EXPECT_EQ(hull->bounds().center, (Vec3{1, 0, 0}));
    // Extents are half of size: (2, 0.5, 1) becomes (1, 0.25, 0.5).
    EXPECT_EQ(hull->bounds().extents, (Vec3{1, 0.25f, 0.5f}));
}

}  // namespace
}  // namespace qv::test

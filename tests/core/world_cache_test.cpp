// World poses and activeInHierarchy are kept per object between changes; these tests check
// them after random changes against working them out from scratch up the parents.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/mat4.h"
#include "engine/math/same_bits.h"

using namespace qv;

namespace {

// The world matrix as the product down from the root, worked out afresh.
Mat4 chainMatrix(const Transform& t) {
    // The parent's matrix stands on the left, so a point goes through the object's own pose first.
    // The comparisons are bit for bit, so the grouping counts too: root, mid and leaf multiply as
    // (root * mid) * leaf, and another grouping could round differently.
    Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? chainMatrix(*t.parent()) * local : local;
}

Quat chainRotation(const Transform& t) {
    return t.parent() ? chainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

// A template counts as off, and so does all below it, even where activeSelf() is true.
bool activeByWalk(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf() || t->gameObject()->isTemplate()) return false;
    return true;
}

// change() and check() take turns on one set of objects. Both draw from the same generator, so
// adding or dropping a draw in either gives each seed a different run from there on.
class WorldCache {
  public:
    explicit WorldCache(uint32_t seed) : rng_(seed) {
        for (int i = 0; i < 12; ++i)
            add(false);
    }

    // One random change, named for the failure message.
    std::string change() {
        // pick() needs a non-empty list. The twelve objects made at the start and the refill after
        // a destroy keep at least six in it.
        GameObject& go = *pick();
        Transform& t = *go.transform();
        switch (below(11)) {
            case 0:
                t.setLocalPosition(vec(5));
                return "setLocalPosition";
            case 1:
                t.setLocalRotation(turn());
                return "setLocalRotation";
            case 2:
                t.setLocalScale(scale());
                return "setLocalScale";
            case 3:
                t.setPosition(vec(8));
                return "setPosition";
            case 4:
                t.setRotation(turn());
                return "setRotation";
            case 5:
                t.translate(vec(1));
                t.rotate(vec(90));
                return "translate and rotate";
            case 6: {
                // One time in four the object goes to the top level. Otherwise the pick may be the
                // object itself or one of its descendants, so setParent must not close a loop: the
                // walks up the parents would never end.
                GameObject* to = below(4) == 0 ? nullptr : pick();
                t.setParent(to ? to->transform() : nullptr, below(2) == 0);
                return "setParent";
            }
            case 7:
                go.setActive(!go.activeSelf());
                return "setActive";
            case 8:
                add(below(3) == 0);
                return "new object";
            case 9:
                // Writing back the values just read must leave the kept world poses right as well.
                if (below(2) == 0) {
                    t.setLocalPosition(t.localPosition());
                    t.setLocalRotation(t.localRotation());
                    t.setLocalScale(t.localScale());
                    return "the same local pose again";
                }
                // Wakes just the first template in the list, so others stay dormant for later
                // steps.
                for (auto& r : objects_)
                    if (r && r->isTemplate()) {
                        rt_.wake(*r);
                        return "wake";
                    }
                return "nothing to wake";
            default:
                // With 7 objects and a pick that has 4 descendants, 2 are left and 4 are added
                // back. Neither go nor t may be used once the object is destroyed.
                if (objects_.size() > 6) {
                    rt_.destroyImmediate(&go);
                    // The Refs of destroyed objects read as empty. They leave the list here
                    // because pick() and check() dereference what they find.
                    std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r; });
                    while (objects_.size() < 6)  // its children went with it
                        add(false);
                    return "destroyImmediate";
                }
                return "kept";
        }
    }

    // Compares what the objects report with the walk up their parents; with `all` false
    // only some of them are asked, so that the others keep what they knew.
    void check(bool all, const std::string& after) {
        for (auto& r : objects_) {
            // About two objects in three are passed over, so several changes can pile up on one
            // before it is next read.
            if (!all && below(3) != 0) continue;
            const GameObject& go = *r;
            const Transform& t = *go.transform();
            const std::string what = go.name + " after " + after;
            ASSERT_EQ(go.activeInHierarchy(), activeByWalk(go)) << what;
            const Mat4 world = chainMatrix(t);
            // Equal bits, not near values: the kept matrix must come from the same operations in
            // the same order as the fresh one.
            ASSERT_TRUE(sameBits(t.localToWorld(), world)) << what;
            ASSERT_TRUE(sameBits(t.worldToLocal(), world.inverse())) << what;
            ASSERT_TRUE(sameBits(t.rotation(), chainRotation(t))) << what;
            // Worked out by putting the local position through the parent's matrix, not by reading
            // it out of the object's own world matrix, since the two could differ in their last
            // bits.
            const Vec3 position = t.parent()
                                      ? chainMatrix(*t.parent()).transformPoint(t.localPosition())
                                      : t.localPosition();
            ASSERT_TRUE(sameBits(t.position(), position)) << what;
            const Vec3 p{1.5f, -2, 0.25f};
            ASSERT_TRUE(sameBits(t.transformPoint(p), world.transformPoint(p))) << what;
            ASSERT_TRUE(sameBits(t.inverseTransformPoint(p), world.inverse().transformPoint(p)))
                << what;
        }
    }

  private:
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float between(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    // Braces evaluate their items from left to right, so the three draws have a fixed order and a
    // seed repeats its run. Constructor arguments in parentheses would not promise that.
    Vec3 vec(float r) { return {between(-r, r), between(-r, r), between(-r, r)}; }
    Quat turn() { return Quat::euler(vec(180)); }
    // No range touches zero, so no local matrix is flattened and world.inverse() has an answer to
    // compare with.
    Vec3 scale() {
        // Mostly uniform, sometimes uneven or mirrored, as content has them.
        if (below(3) == 0) return {between(0.2f, 3), between(0.2f, 3), between(-3, -0.2f)};
        float s = between(0.3f, 2.5f);
        return {s, s, s};
    }
    GameObject* pick() {
        return objects_[static_cast<size_t>(below(static_cast<int>(objects_.size())))].get();
    }

    void add(bool dormant) {
        // The parent is picked before the new object joins the list, so it cannot be its own
        // parent. The very first object has none to pick from.
        Transform* parent = objects_.empty() || below(3) == 0 ? nullptr : pick()->transform();
        std::string name = "o" + std::to_string(next_++);
        GameObject* go = dormant ? rt_.createDormant(name, parent) : rt_.createObject(name, parent);
        go->transform()->setLocalPosition(vec(3));
        go->transform()->setLocalRotation(turn());
        go->transform()->setLocalScale(scale());
        objects_.emplace_back(go);
    }

    // Declared before objects_, so that the Refs are destroyed first and the runtime after them.
    Runtime rt_;
    std::mt19937 rng_;
    std::vector<Ref<GameObject>> objects_;
    int next_ = 0;
};

}  // namespace

TEST(WorldCacheTest, PosesAndActivityMatchTheWalkUpTheParentsAfterRandomChanges) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WorldCache world(seed);
        for (int step = 0; step < 400; ++step) {
            std::string what = world.change();
            // Steps 0, 25, 50 and so on up to 375 ask every object, which makes 16 full checks for
            // each seed.
            world.check(step % 25 == 0, what + " (step " + std::to_string(step) + ")");
            // A failed ASSERT inside check() leaves only check(), so the loop has to stop itself.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(WorldCacheTest, MovingAParentMovesWhatItsChildrenReport) {
    Runtime rt;
    GameObject* root = rt.createObject("root");
    GameObject* mid = rt.createObject("mid", root->transform());
    GameObject* leaf = rt.createObject("leaf", mid->transform());
    leaf->transform()->setLocalPosition({0, 0, 1});
    // Reading the position before each change gives the leaf something to keep, which the next
    // change must then make stale.
    EXPECT_EQ(leaf->transform()->position(), (Vec3{0, 0, 1}));

    root->transform()->setLocalPosition({2, 0, 0});
    EXPECT_EQ(leaf->transform()->position(), (Vec3{2, 0, 1}));
    mid->transform()->setLocalScale({3, 3, 3});
    // The leaf's local z of 1 is tripled by mid, and the root adds its 2 on x.
    EXPECT_EQ(leaf->transform()->position(), (Vec3{2, 0, 3}));

    // Re-parented under an object that is off: the leaf goes off with it and back.
    GameObject* off = rt.createObject("off");
    off->setActive(false);
    // Asked while still on, so the re-parenting below has to replace a kept answer.
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->transform()->setParent(off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_EQ(leaf->transform()->position(), (Vec3{2, 0, 3})) << "its world place stays";
    off->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    root->setActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_TRUE(leaf->activeInHierarchy()) << "no longer under the root";
}

TEST(WorldCacheTest, OnlyARealChangeIsNotedAsAMove) {
    Runtime rt;
    GameObject* go = rt.createObject("go");
    Transform& t = *go->transform();
    t.setLocalPosition({1, 0, 2});
    // Counts the noted transforms. The later counts hold only because take() also empties the
    // notes.
    auto moved = [&] {
        int n = 0;
        rt.poseChanges().take([&](Transform&) { ++n; });
        return n;
    };
    EXPECT_EQ(moved(), 1);
    t.setLocalPosition({1, 0, 2});
    t.setLocalRotation(t.localRotation());
    // The object has no parent, so its world position is its local one and comes back without
    // rounding.
    t.setPosition(t.position());
    EXPECT_EQ(moved(), 0) << "the same bits again";
    // -0.0f == 0.0f is true, so a plain == on the floats would miss this change.
    t.setLocalPosition({1, -0.0f, 2});
    EXPECT_EQ(moved(), 1) << "-0 is another value";
    EXPECT_EQ(std::signbit(t.position().y), true);
}

/*
 * Checks the geometry behind the physics: segment distances, contacts between boxes, spheres and
 * capsules, and raycasts. Two kinds of test work side by side. Random ones compare a function with
 * dense sampling, with a slower route or with a second call, and hand-made cases compare it with
 * numbers worked out on paper. The random tests use fixed seeds, so the index printed with a
 * failure leads back to the same shapes, and two of them count the situations they met so that
 * they cannot pass on a narrow sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/random.h"
#include "engine/physics/shape.h"

namespace qv::test {
namespace {

using namespace geometry;

// Clamping each coordinate to the box gives the box point nearest to p, and a point inside is its
// own nearest point, giving 0. With hi.x = 0.8, the point (2, 0, 0) gives 1.2 squared, 1.44.
// std::clamp needs lo <= hi, so a box turned inside out must not be passed here.
float pointBoxSq(Vec3 p, Vec3 lo, Vec3 hi) {
    Vec3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    return (p - q).sqrMagnitude();
}

TEST(Shape, SegmentBoxDistanceMatchesDenseSampling) {
    Random random(3);
    for (int i = 0; i < 200; ++i) {
        // Braces evaluate their values from left to right, so the random numbers are drawn in a
        // fixed order. Parentheses would leave that order to the compiler and change the cases.
        Vec3 a{random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f)};
        Vec3 b{random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f)};
        Vec3 lo{-1, -0.5f, -0.7f}, hi{0.8f, 0.5f, 1};
        float t = -1;
        float got = segmentBoxDistanceSq(a, b, lo, hi, t);
        float best = 1e30f;
        // 2001 samples, both ends included. The longest possible segment is about 10.4, so
        // neighbouring samples are never more than about 0.0052 apart.
        for (int k = 0; k <= 2000; ++k)
            best = std::min(best, pointBoxSq(a + (b - a) * (static_cast<float>(k) / 2000), lo, hi));
        // Each sample is a point of the segment, so the true minimum cannot exceed the best
        // sample, and only rounding needs room. It may be lower, when the nearest point falls
        // between two samples, hence the wider tolerance below.
        EXPECT_LE(got, best + 1e-5f) << i;
        EXPECT_GE(got, best - 1e-2f) << i;
        // A segment that runs through the box reaches distance 0 at many values of t, so t is
        // judged by the distance found there and not by its own value.
        EXPECT_NEAR(pointBoxSq(a + (b - a) * t, lo, hi), got, 1e-4f) << i;
    }
}

TEST(Shape, UprightSegmentsGetTheBoxDistanceToTheLastBit) {
    // Upright units take the shorter walk; the step's results may not move by one bit for it,
    // whether the segment stands over the box, beside it, inside it or through a face, is a
    // point, points down, or sits on a face exactly; whether it starts level with the box or
    // runs away from it (a short way) or towards it; and for a box turned inside out in y.
    auto bits = [](float f) {
        // Comparing bits tells -0.0f from 0.0f, which == does not. memcpy reads them without
        // breaking the aliasing rules.
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    Random random(29);
    // Coordinates that hit faces exactly: -1 and 0.8 are the box's x faces, -0.5 and 0.5 its y
    // faces, and 1 is its upper z face. Both zeros are there because their signs must survive too.
    const float picks[] = {-1.0f, -0.5f, -0.0f, 0.0f, 0.5f, 0.8f, 1.0f};
    int over = 0, beside = 0, away = 0, towards = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec3 lo{-1, -0.5f, -0.7f}, hi{0.8f, 0.5f, 1};
        // Every eleventh box gets lo.y = 0.5 and hi.y = -0.5.
        if (i % 11 == 0) std::swap(lo.y, hi.y);
        auto coordinate = [&](float from, float to) {
            return i % 3 == 0 ? picks[random.range(0, 7)] : random.range(from, to);
        };
        Vec3 a{coordinate(-2.5f, 2.5f), coordinate(-2.0f, 2.0f), coordinate(-2.5f, 2.5f)};
        float length = i % 7 == 0 ? 0.0f : random.range(-2.5f, 2.5f);
        // x and z are copied from a, not computed, because the upright function is for segments
        // whose ends share them exactly. When i is a multiple of 5 the picked y replaces the
        // length, even a length of zero.
        Vec3 b{a.x, i % 5 == 0 ? picks[random.range(0, 7)] : a.y + length, a.z};
        // The two start values differ, so if neither function wrote its t, the bit comparison
        // would still fail.
        float tGeneral = -1, tUpright = -2;
        float general = segmentBoxDistanceSq(a, b, lo, hi, tGeneral);
        float upright = uprightSegmentBoxDistanceSq(a, b, lo, hi, tUpright);
        ASSERT_EQ(bits(upright), bits(general)) << i;
        ASSERT_EQ(bits(tUpright), bits(tGeneral)) << i;
        // Only x and z count here: the question is whether the upright line passes through the
        // box's footprint, at whatever height.
        bool inside = a.x >= lo.x && a.x <= hi.x && a.z >= lo.z && a.z <= hi.z;
        over += inside;
        beside += !inside;
        const bool level = a.y >= lo.y && a.y <= hi.y;
        // From a.y = 1 above the box, b.y = 2 leaves and b.y = -1 comes towards it. In a box
        // turned inside out no height is level, and a start at 0 counts as leaving whichever way b
        // lies, since it is both above hi.y and below lo.y.
        const bool leaving = (a.y > hi.y && b.y >= a.y) || (a.y < lo.y && b.y <= a.y);
        away += level || leaving;
        towards += !level && !leaving;
    }
    EXPECT_GT(over, 400);
    EXPECT_GT(beside, 400);
    EXPECT_GT(away, 400);
    EXPECT_GT(towards, 400);
}

TEST(Shape, SegmentSegmentDistanceOfCrossingAndParallelSegments) {
    float s = 0, t = 0;
    // The segments cross at right angles with a gap of 2 in z, so the midpoints are nearest and
    // the squared distance is 4.
    EXPECT_NEAR(segmentSegmentDistanceSq({-1, 0, 0}, {1, 0, 0}, {0, -1, 2}, {0, 1, 2}, s, t), 4,
                1e-6f);
    EXPECT_NEAR(s, 0.5f, 1e-6f);
    EXPECT_NEAR(t, 0.5f, 1e-6f);
    // Parallel and 1 apart, overlapping from y = 1 to y = 2. All pairs at equal height in that
    // stretch are equally near, so s and t are left unchecked.
    EXPECT_NEAR(segmentSegmentDistanceSq({0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 5, 0}, s, t), 1,
                1e-6f);
    // Both segments are points, where dividing by a squared length would divide by zero.
    EXPECT_NEAR(segmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}, s, t), 9,
                1e-6f);
}

// One pair of shapes with the expected contact. A negative depth is a gap, and normal and depth
// are not looked at when touching is false.
struct ContactCase {
    const char* name;
    Shape s, t;
    bool touching;
    Vec3 normal;  // from t towards s
    float depth;
};

class ContactTest : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactTest, NormalPointsFromTheSecondShapeToTheFirst) {
    const ContactCase& c = GetParam();
    ShapeContact contact;
    ASSERT_EQ(geometry::contact(c.s, c.t, 0.01f, contact), c.touching);
    // A gap inside the 0.01 margin is still a contact but not an overlap: capsule_just_apart
    // reports a depth of -0.005 and must not overlap.
    EXPECT_EQ(overlaps(c.s, c.t), c.touching && c.depth >= 0);
    if (!c.touching) return;
    EXPECT_NEAR(contact.normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(contact.normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(contact.normal.z, c.normal.z, 1e-5f);
    EXPECT_NEAR(contact.depth, c.depth, 1e-5f);
}

// The top lies at y = 0 and the bottom at y = -1.
const Shape kFloor = Shape::box({0, -0.5f, 0}, {10, 0.5f, 10});

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTest,
    ::testing::Values(
        ContactCase{"capsule_sunk_into_floor",
                    Shape::capsule({0, 0.4f, 0}, {0, 1.4f, 0}, 0.5f),
                    kFloor,
                    true,
                    {0, 1, 0},
                    0.1f},
        ContactCase{"floor_under_capsule",
                    kFloor,
                    Shape::capsule({0, 0.4f, 0}, {0, 1.4f, 0}, 0.5f),
                    true,
                    {0, -1, 0},
                    0.1f},
        ContactCase{"capsule_core_inside_box_leaves_upward",
                    Shape::capsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.3f),
                    kFloor,
                    true,
                    {0, 1, 0},
                    0.5f},
        ContactCase{"capsule_just_apart",
                    Shape::capsule({0, 0.505f, 0}, {0, 1.5f, 0}, 0.5f),
                    kFloor,
                    true,
                    {0, 1, 0},
                    -0.005f},
        ContactCase{
            "capsule_far", Shape::capsule({0, 1, 0}, {0, 2, 0}, 0.5f), kFloor, false, {}, 0},
        ContactCase{"capsules_side_by_side",
                    Shape::capsule({0.8f, 0.5f, 0}, {0.8f, 1.5f, 0}, 0.5f),
                    Shape::capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f),
                    true,
                    {1, 0, 0},
                    0.2f},
        ContactCase{"capsules_on_one_axis",
                    Shape::capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f),
                    Shape::capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f),
                    true,
                    {1, 0, 0},
                    1.0f},
        ContactCase{"boxes_least_overlap_axis",
                    Shape::box({0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    Shape::box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    true,
                    {1, 0, 0},
                    0.1f},
        ContactCase{"box_sunk_into_floor_leaves_upward",
                    Shape::box({0, -0.15f, 0}, {0.05f, 0.05f, 0.05f}),
                    kFloor,
                    true,
                    {0, 1, 0},
                    0.2f},
        ContactCase{"box_below_the_middle_of_a_slab_leaves_downward",
                    Shape::box({0, -0.8f, 0}, {0.05f, 0.05f, 0.05f}),
                    kFloor,
                    true,
                    {0, -1, 0},
                    0.25f},
        ContactCase{"boxes_apart_on_one_axis",
                    Shape::box({2, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    Shape::box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    false,
                    {},
                    0},
        ContactCase{"sphere_on_box_edge",
                    Shape::sphere({0.6f, 0.6f, 0}, 0.5f),
                    Shape::box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
                    true,
                    {0.70710678f, 0.70710678f, 0},
                    0.5f - 0.14142136f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shape, ALookWithAMarginAlsoAnswersTheLookWithout) {
    // The solver decides with no margin and reports with one; one look must give both
    // answers exactly, for every pairing of kinds and for gaps on either side of the margin.
    Random random(17);
    auto randomShape = [&](Vec3 around) {
        Vec3 c = around + Vec3{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f),
                               random.range(-1.0f, 1.0f)};
        switch (random.range(0, 3)) {
            case 0:
                return Shape::box(c, {random.range(0.05f, 1.0f), random.range(0.05f, 1.0f),
                                      random.range(0.05f, 1.0f)});
            case 1:
                return Shape::sphere(c, random.range(0.05f, 0.8f));
            default: {
                float half = random.range(0.0f, 0.8f);
                return Shape::capsule(c - Vec3{0, half, 0}, c + Vec3{0, half, 0},
                                      random.range(0.05f, 0.6f));
            }
        }
    };
    auto same = [](const ShapeContact& x, const ShapeContact& y) {
        return x.point == y.point && x.normal == y.normal && x.depth == y.depth;
    };
    int touchingCount = 0, nearOnlyCount = 0;
    for (int i = 0; i < 3000; ++i) {
        // The replacement box has a half width of 0.25 and sits that far beyond the high x face of
        // s, so the two faces meet. t is drawn even when it is not used.
        const Shape s = randomShape({}), t = randomShape({});
        // Also boxes face to face with no gap at all.
        const Shape u = i % 5 == 0 && s.kind == Shape::Kind::Box
                            ? Shape::box(s.center + Vec3{s.halfExtents.x + 0.25f, 0, 0},
                                         {0.25f, s.halfExtents.y, s.halfExtents.z})
                            : t;
        for (float margin : {0.0f, 0.01f, 0.3f}) {
            ShapeContact plain, withMargin, combined;
            const bool touches = geometry::contact(s, u, 0, plain);
            const bool nearBy = geometry::contact(s, u, margin, withMargin);
            // Starts as the opposite of the right answer, so a call that leaves it unwritten
            // fails.
            bool touching = !touches;
            ASSERT_EQ(geometry::contact(s, u, margin, combined, touching), nearBy) << i;
            ASSERT_EQ(touching, touches) << i << " margin " << margin;
            if (nearBy) {
                EXPECT_TRUE(same(combined, withMargin)) << i;
            }
            // When the shapes touch, combined has to equal both single looks, so a margin must not
            // alter the contact of shapes that already overlap.
            if (touches) {
                EXPECT_TRUE(same(combined, plain)) << i;
            }
            touchingCount += touches;
            nearOnlyCount += nearBy && !touches;
        }
    }
    // Each pair is counted once per margin, so these are totals over 9000 looks, not 3000.
    EXPECT_GT(touchingCount, 300);
    EXPECT_GT(nearOnlyCount, 30) << "gaps within the margin were tried";
}

TEST(Shape, RaysEnterBoxesCapsulesAndSpheres) {
    ShapeHit hit;
    ASSERT_TRUE(raycast(Shape::box({5, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_EQ(hit.normal, (Vec3{-1, 0, 0}));
    ASSERT_TRUE(raycast(Shape::capsule({0, 1, 3}, {0, 3, 3}, 0.5f), {0, 2, 0}, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    ASSERT_TRUE(
        raycast(Shape::capsule({0, 1, 3}, {0, 3, 3}, 0.5f), {0, 10, 3}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-5f) << "the upper cap";
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    // The direction is 2 long, yet the distance is 3 and not 1.5: it is measured in world units,
    // not in multiples of the direction.
    ASSERT_TRUE(raycast(Shape::sphere({0, 0, -4}, 1), {0, 0, 0}, {0, 0, -2}, 10, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-5f) << "directions need not be unit length";
    // The surface is 3 away, just past the 2.9 limit. The next ray points away from the sphere.
    EXPECT_FALSE(raycast(Shape::sphere({0, 0, -4}, 1), {0, 0, 0}, {0, 0, -1}, 2.9f, hit));
    EXPECT_FALSE(raycast(Shape::sphere({0, 0, -4}, 1), {0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_FALSE(raycast(Shape::sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, 10, hit))
        << "starting inside";
}

}  // namespace
}  // namespace qv::test

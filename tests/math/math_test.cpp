/*
 * Checks scalar helpers, quaternion turns, 4x4 matrices and colours. Ordinary results are compared
 * by value or within a tolerance. Euler turns, matrix products and poses are compared bit by bit
 * with a slower reference worked out in the test itself: three axis turns multiplied together, or
 * productOneEntryAtATime. The inputs of the bit checks come from generators with fixed seeds,
 * mixed with signed zeros, infinities and values near the ends of the float range. Each test makes
 * its own generator, so the tests do not depend on the order they run in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

TEST(MathfTest, EdgeBehaviour) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; adding a half and
    // truncating would give 3 for the first.
    EXPECT_EQ(mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(mathf::roundToInt(3.5f), 4);
    EXPECT_EQ(mathf::roundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(mathf::sign(0), 1);
    EXPECT_FLOAT_EQ(mathf::sign(-0.1f), -1);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(mathf::lerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 1, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.9f, 1, 0.3f), 1);
    // The range 2..2 has no width, and dividing 5 - 2 by it would give infinity; the result must
    // be 0 instead.
    EXPECT_FLOAT_EQ(mathf::inverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(mathf::clamp(5.0f, 0.0f, 1.0f), 1);
    EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(mathf::repeat(-1, 360), 359);
    EXPECT_EQ(Vec3{}.normalized(), Vec3{}) << "zero normalises to zero";
}

TEST(QuatTest, EulerTurnsAreThoseOfTheirThreeAxisTurnsToTheBit) {
    // Euler turns skip normalising their axes; what they give must not move by a bit, since
    // kept recordings replay through them. Signed zeros, NaN and large angles included.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(-720, 720);
    const float special[] = {0.0f, -0.0f, 90.0f, -180.0f, 1e30f, std::nanf("")};
    for (int i = 0; i < 2000; ++i) {
        Vec3 e{angle(random), angle(random), angle(random)};
        // The first 216 rounds, 6 cubed, read i as three base-6 digits and so meet each triple of
        // specials once: i = 8 gives x = 90, y = -0, z = 0.
        if (i < 216) e = {special[i % 6], special[i / 6 % 6], special[i / 36 % 6]};
        const Quat composed = Quat::angleAxis(e.y, Vec3::up()) *
                              Quat::angleAxis(e.x, Vec3::right()) *
                              Quat::angleAxis(e.z, Vec3::forward());
        const Quat turn = Quat::euler(e);
        // Compares bytes because == takes -0 for 0 and finds NaN unequal to itself.
        EXPECT_EQ(std::memcmp(&turn, &composed, sizeof turn), 0) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(QuatTest, EulerLookAndRotateTowards) {
    Quat yaw = Quat::euler(0, 90, 0);
    EXPECT_TRUE(qvtest::near(yaw * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(qvtest::near(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down()));
    Vec3 e = Quat::euler(10, 20, 30).eulerAngles();
    EXPECT_TRUE(qvtest::near(e, {10, 20, 30}, 1e-3f));

    // A unit facing d looks along (0, 0, -d).
    Quat look = Quat::lookRotation({0, 0, -1});
    EXPECT_TRUE(qvtest::near(look * Vec3::forward(), {0, 0, -1}));
    EXPECT_TRUE(qvtest::near(Quat::lookRotation({1, 0, 0}) * Vec3::forward(), {1, 0, 0}));
    EXPECT_EQ(Quat::lookRotation(Vec3{}), Quat::identity());

    Quat step = Quat::rotateTowards(Quat::identity(), yaw, 30);
    EXPECT_NEAR(Quat::angle(Quat::identity(), step), 30, 1e-2);
    // The step stands at 30 of 90 degrees; 60 remain and 90 are allowed, so it must stop at the
    // goal and not run past it.
    EXPECT_EQ(Quat::rotateTowards(step, yaw, 90), yaw) << "lands exactly";
    EXPECT_EQ(Quat::normalize({0, 0, 0, 0}), Quat::identity());
    Quat n = Quat::normalize({0, 2, 0, 0});
    EXPECT_FLOAT_EQ(n.y, 1);
}

// A row times a column, summed from zero in the order k = 0..3: how every product of
// matrices has been worked out, and what stored world poses and replays rest on.
Mat4 productOneEntryAtATime(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // Starting from +0 settles the sign of a zero sum: four products of -0 add up to +0
            // here, where starting from the first product would leave -0.
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

TEST(MatTest, ProductsKeepTheirBitsWithZerosOfBothSignsAndHugeValues) {
    const float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -1e-30f, 3e38f, -3e38f, inf, -inf};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-4, 4);
    std::uniform_int_distribution<int> kind(0, 9), special(0, std::size(specials) - 1);
    // Mostly zeros of either sign, as in the sparse matrices of moves, turns and scales.
    auto entry = [&] {
        // Of the ten draws, 0, 2 and 4 give +0, 1 and 3 give -0, 5 and 6 a special, and 7 to 9 an
        // ordinary number.
        const int k = kind(rng);
        return k < 5 ? (k % 2 ? -0.0f : 0.0f) : k < 7 ? specials[special(rng)] : any(rng);
    };
    for (int n = 0; n < 2000; ++n) {
        Mat4 a, b;
        for (float& v : a.m)
            v = entry();
        for (float& v : b.m)
            v = entry();
        const Mat4 got = a * b, want = productOneEntryAtATime(a, b);
        for (int i = 0; i < 16; ++i) {
            // Two NaNs may differ in sign or payload, so they pass as a pair; a NaN against a
            // number still fails below.
            if (std::isnan(got.m[i]) && std::isnan(want.m[i])) continue;  // inf times zero
            ASSERT_EQ(std::memcmp(&got.m[i], &want.m[i], sizeof(float)), 0)
                << "entry " << i << " of product " << n << ": " << got.m[i] << " vs " << want.m[i];
        }
    }
    // The usual case, a pose built of a move, a turn and a scale, to the last bit.
    const Vec3 t{1.5f, -0.0f, 2}, s{0.5f, 2, -1};
    const Quat q = Quat::euler(10, 200, -30);
    const Mat4 trs = Mat4::trs(t, q, s);
    // The move times the turn comes first, then the scale: float products do not associate, so
    // another grouping could change the last bits.
    const Mat4 want = productOneEntryAtATime(
        productOneEntryAtATime(Mat4::translation(t), Mat4::rotation(q)), Mat4::scale(s));
    EXPECT_EQ(std::memcmp(trs.m, want.m, sizeof trs.m), 0);
}

TEST(MatTest, PosesKeepTheBitsOfTheirProducts) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -3e38f, 3e38f, inf, -inf, nan};
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> any(-5, 5);
    std::uniform_int_distribution<int> kind(0, 9), special(0, std::size(specials) - 1),
        quarter(-4, 4);
    auto value = [&](bool wild) {
        const int k = kind(rng);
        // Specials come only in wild rounds, at k = 3; in the others 3 falls through to the
        // ordinary range.
        return k < 3 ? (k % 2 ? -0.0f : 0.0f) : wild && k < 4 ? specials[special(rng)] : any(rng);
    };
    for (int n = 0; n < 20000; ++n) {
        const bool wild = n % 10 == 0;
        const Vec3 t{value(wild), value(wild), value(wild)},
            s{value(wild), value(wild), value(wild)};
        // Quarter turns give exact zeros of both signs in the rotation.
        const Quat q =
            kind(rng) < 5
                ? Quat::euler(90.0f * quarter(rng), 90.0f * quarter(rng), 90.0f * quarter(rng))
                : Quat::euler(value(wild) * 40, value(wild) * 40, value(wild) * 40);
        const Mat4 got = Mat4::trs(t, q, s);
        const Mat4 want = productOneEntryAtATime(
            productOneEntryAtATime(Mat4::translation(t), Mat4::rotation(q)), Mat4::scale(s));
        for (int i = 0; i < 16; ++i) {
            if (std::isnan(got.m[i]) && std::isnan(want.m[i])) continue;
            ASSERT_EQ(std::memcmp(&got.m[i], &want.m[i], sizeof(float)), 0)
                << "entry " << i << " of pose " << n << ": " << got.m[i] << " vs " << want.m[i];
        }
    }
}

TEST(MatTest, TrsInverseAndPerspective) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 45, 0), {2, 2, 2});
    Vec3 p{0.5f, -1, 4};
    EXPECT_TRUE(qvtest::near(m.inverse().transformPoint(m.transformPoint(p)), p));
    Mat4 proj = Mat4::perspective(60, 16.f / 9, 0.3f, 1000);
    // The point lies on the axis, between the planes at 0.3 and 1000. Without the divide by w its
    // depth would be about 9.4, far outside the bounds below.
    Vec3 ndc = proj.transformPoint({0, 0, 10});
    EXPECT_NEAR(ndc.x, 0, 1e-5);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

TEST(ColorTest, ConvertsAndClamps) {
    // 0.5 * 255 is 127.5 and rounds up to 128; 2 and -1 are clamped to the ends, 255 and 0.
    EXPECT_EQ((Color{1, 0.5f, 2, -1}.to32()), (Color32{255, 128, 255, 0}));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
}

}  // namespace

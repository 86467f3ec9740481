/*
 * Evaluates AnimationCurve at one time per table row and compares the result with a value worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_curve.h"

namespace {

using qv::AnimationCurve;
using qv::Keyframe;

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveCases : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveCases, Evaluates) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// A key is written as time, value and two tangents.
const AnimationCurve kLine{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
// Flat tangents give 3t² - 2t³ between these keys: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
const AnimationCurve kFlatEnds{{{0, 0, 0, 0}, {1, 1, 0, 0}}};
// Time 0.75 is halfway from 2 down to 0, and the equal tangents make the value there 1.
const AnimationCurve kBump{{{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 0, 0, 0}}};

// Outside the keys the nearest key's value holds, and of two keys at one time the later wins,
// hence 5.
INSTANTIATE_TEST_SUITE_P(
    AnimationCurve, CurveCases,
    ::testing::Values(CurveCase{"empty curve", {}, 0.3f, 0},
                      CurveCase{"single key holds", {{{0.2f, 4, 0, 0}}}, 9, 4},
                      CurveCase{"before the first key", kLine, -1, 0},
                      CurveCase{"after the last key", kLine, 5, 1},
                      CurveCase{"on a key", kBump, 0.5f, 2},
                      CurveCase{"straight tangents give a line", kLine, 0.25f, 0.25f},
                      CurveCase{"flat tangents ease in and out", kFlatEnds, 0.25f, 0.15625f},
                      CurveCase{"middle of the second segment", kBump, 0.75f, 1},
                      CurveCase{"two keys at one time jump",
                                {{{0, 1, 0, 0}, {0.5f, 1, 0, 0}, {0.5f, 5, 0, 0}}},
                                0.5f,
                                5}));

}  // namespace

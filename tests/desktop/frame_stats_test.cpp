#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/desktop_app.h"

// The statistics --frame-stats and the desktop benchmark print.
namespace {

TEST(FrameStatsTest, PercentilesAndRateOfFrameTimes) {
    std::vector<double> ms;
    for (int i = 1; i <= 100; ++i)
        ms.push_back(i);  // 1 .. 100 ms; the order they came in does not matter
    std::swap(ms[3], ms[97]);
    app::FrameStats s = app::frameStats(ms);
    EXPECT_DOUBLE_EQ(s.p50, 51);
    EXPECT_DOUBLE_EQ(s.p90, 91);
    EXPECT_DOUBLE_EQ(s.p95, 96);
    EXPECT_DOUBLE_EQ(s.p99, 100);
    EXPECT_DOUBLE_EQ(s.worst, 100);
    EXPECT_NEAR(s.fps, 1000.0 / 50.5, 1e-9);
}

TEST(FrameStatsTest, NoFramesGiveZeros) {
    app::FrameStats s = app::frameStats({});
    EXPECT_EQ(s.fps, 0);
    EXPECT_EQ(s.worst, 0);
}

}  // namespace

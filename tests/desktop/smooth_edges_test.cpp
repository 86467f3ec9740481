// Multisampling in the window: the 3D views get smooth edges, drawn offscreen with the samples
// asked for and resolved before the widgets go on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/desktop/window_test.h"

namespace {

class SmoothEdgesTest : public qvtest::WindowTest<> {
  protected:
    static constexpr int kWidth = 640, kHeight = 360;
    SmoothEdgesTest() : WindowTest(kWidth, kHeight, "smooth_edges") {}

    // The demo scene half a second in, drawn with `msaa` samples asked for; `samples` is what
    // the window says it drew with.
    bool draw(int msaa, qvtest::Picture& picture, int& samples) {
        app::DesktopOptions options = qvtest::windowOptions("desktop_demo");
        options.width = kWidth;
        options.height = kHeight;
        options.msaa = msaa;
        if (!open(options)) return false;
        const std::string path = (folder / ("demo_msaa" + std::to_string(msaa) + ".png")).string();
        frames(6, path, 1.0f / 12);
        samples = desktop->samples();
        desktop.reset();
        std::string why;
        EXPECT_TRUE(qvtest::readPicture(path, picture, why)) << why;
        return !HasFailure();
    }
};

int channelGap(qvtest::Pixel a, qvtest::Pixel b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST_F(SmoothEdgesTest, FourSamplesChangeOnlyThePixelsOnEdges) {
    qvtest::Picture plain, smooth;
    int plainSamples = -1, smoothSamples = -1;
    ASSERT_TRUE(draw(0, plain, plainSamples));
    ASSERT_TRUE(draw(4, smooth, smoothSamples));
    EXPECT_EQ(plainSamples, 0);
    EXPECT_EQ(smoothSamples, 4);
    // A pixel that the samples change lies on an edge of the plain picture: a neighbour of it
    // there is of another colour. Inside shapes, and on the widgets, both pictures agree.
    constexpr int kClear = 24;
    int changed = 0, inside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            qvtest::Pixel p = plain.at(x, y);
            if (channelGap(p, smooth.at(x, y)) <= kClear) continue;
            ++changed;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    edge = channelGap(p, plain.at(x + dx, y + dy)) > kClear;
            if (!edge) ++inside;
        }
    EXPECT_GT(changed, 200) << "the edges were smoothed";
    EXPECT_LT(inside, changed / 20) << inside << " of " << changed << " changed pixels";
}

}  // namespace

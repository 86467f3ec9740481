#pragma once
// What the tests that draw the game in a window share: a private X server, no sound device,
// the game's types, a data folder of their own, and the pictures the window writes read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/services/data_folder.h"
#include "tests/desktop/xvfb_display.h"
#include "tests/test_support.h"

namespace qvtest {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

// A picture the window wrote, rows from the top, four bytes a pixel.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // Points outside the picture take its nearest edge pixel.
    Pixel at(int x, int y) const;
    // How many pixels of the square of `half` pixels around a point pass `ink`.
    template <class F>
    int countNear(qv::Vec2 topLeftPixel, int half, F ink) const {
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                if (ink(at(static_cast<int>(topLeftPixel.x) + dx,
                           static_cast<int>(topLeftPixel.y) + dy)))
                    ++count;
        return count;
    }
};

// Reads a PNG; false with the reason when it is missing or cannot be decoded.
bool readPicture(const std::string& path, Picture& picture, std::string& why);

// Starts the X server and gets the process ready to open the game's window; false with the
// reason when there is no X server to be had.
bool startWindowProcess(XvfbDisplay& xvfb, int width, int height, std::string& why);

// The options that open `scene` from the source tree's content.
app::DesktopOptions windowOptions(const std::string& scene);

// The fixture's base, over ::testing::Test or a ::testing::TestWithParam: each test has an
// empty folder `folder` of its own, whose "data" is the game's data folder while it runs.
// SetUp starts the X server (the test is skipped without one); TearDown closes the window. A SetUp
// that goes on after WindowTest::SetUp() returns when the test is skipped.
template <class Base = ::testing::Test>
class WindowTest : public Base {
  protected:
    // The X server's screen holds the largest window the test opens; `name` names the folder.
    WindowTest(int screenWidth, int screenHeight, std::string name)
        : scratch("qv-" + name), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    void SetUp() override {
        std::string why;
        if (!startWindowProcess(xvfb_, screenWidth_, screenHeight_, why)) GTEST_SKIP() << why;
        std::filesystem::create_directories(dataFolder());
        qv::setDataFolder(dataFolder());
    }
    void TearDown() override {
        desktop.reset();
        qv::setDataFolder(qv::defaultDataFolder());
    }

    std::filesystem::path dataFolder() const { return folder / "data"; }
    // Opens the window into `desktop`; false (a failure) when it does not open.
    bool open(const app::DesktopOptions& options) {
        desktop = std::make_unique<app::DesktopGame>();
        std::string why;
        if (desktop->open(options, why)) return true;
        ADD_FAILURE() << "the window did not open: " << why;
        return false;
    }
    qv::Runtime& rt() { return desktop->runtime(); }
    // `n` frames of `step` seconds; with a path, the last one is written there as a PNG.
    void frames(int n, const std::string& picture = "", float step = 1.0f / 60) {
        std::string why;
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(desktop->frame(step, i == n - 1 ? picture : "", why)) << why;
    }
    // One frame written to `path` and read back; false (a failure) when either goes wrong.
    bool shoot(const std::string& path, Picture& picture) {
        std::string why;
        if (!desktop->frame(1.0f / 60, path, why) || !readPicture(path, picture, why)) {
            ADD_FAILURE() << path << ": " << why;
            return false;
        }
        return true;
    }

    const TempFolder scratch;
    const std::filesystem::path folder = scratch.path();
    std::unique_ptr<app::DesktopGame> desktop;

  private:
    XvfbDisplay xvfb_;
    int screenWidth_, screenHeight_;
};

}  // namespace qvtest

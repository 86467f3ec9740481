#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/desktop/figure_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/ui/rect_transform.h"
#include "tests/desktop/window_test.h"

// The demo scene drawn under a private X server and written as a PNG: the picture is looked at
// where the scene says its texts and figures are.
namespace {

constexpr int kWidth = 1280, kHeight = 720;

using qvtest::Pixel;

class DemoScreenshotTest : public qvtest::WindowTest<> {
  protected:
    DemoScreenshotTest() : WindowTest(kWidth, kHeight, "demo") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(open(qvtest::windowOptions("desktop_demo")));
        // Half a second in: the crosses are thrown.
        const std::string path = (folder / "demo.png").string();
        frames(6, path, 1.0f / 12);
        std::string why;
        ASSERT_TRUE(qvtest::readPicture(path, picture, why)) << path << ": " << why;
    }

    // The average over a small square around a point.
    Pixel around(qv::Vec2 topLeftPixel) const {
        Pixel sum;
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Pixel p = picture.at(static_cast<int>(topLeftPixel.x) + dx,
                                     static_cast<int>(topLeftPixel.y) + dy);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
                ++n;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    // The share of a widget's rectangle whose pixels pass `ink`.
    template <class F>
    double inkIn(const std::string& widget, F ink) const {
        qv::GameObject* go = desktop->runtime().find(widget);
        EXPECT_NE(go, nullptr) << widget;
        if (!go) return 0;
        qv::Rect r = go->getComponent<qv::RectTransform>()->screenRect();
        int top = picture.height - static_cast<int>(r.y + r.height), count = 0, total = 0;
        for (int y = top; y < top + static_cast<int>(r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++total) {
                Pixel p = picture.at(x, y);
                if (ink(p)) ++count;
            }
        return total ? static_cast<double>(count) / total : 0;
    }
    // The world positions of a fighter's joints as drawn this frame.
    std::vector<qv::Vec3> joints(const std::string& fighter) {
        auto* figure = desktop->runtime().find(fighter)->getComponent<qv::Figure>();
        return app::posedJoints(*figure, figure->getComponent<qv::Animator>()->pose(),
                                figure->transform()->localToWorld());
    }
    // Where a point of a fighter's posed figure is drawn, in pixels from the top left: from
    // joint a towards joint b by t (beyond b for t above 1).
    qv::Vec2 onScreen(const std::string& fighter, qv::Bone a, qv::Bone b, float t) {
        std::vector<qv::Vec3> j = joints(fighter);
        qv::Vec3 from = j[static_cast<size_t>(a)], to = j[static_cast<size_t>(b)];
        qv::Vec3 s = qv::Camera::main()->worldToScreenPoint(from + (to - from) * t);
        return {s.x, static_cast<float>(picture.height) - s.y};
    }

    qvtest::Picture picture;
};

TEST_F(DemoScreenshotTest, ThePictureIsNotBlank) {
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    const std::vector<uint8_t>& pixels = picture.rgba;
    std::set<int> colours;
    double sum = 0, squares = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        double lum = 0.3 * pixels[i] + 0.59 * pixels[i + 1] + 0.11 * pixels[i + 2];
        sum += lum;
        squares += lum * lum;
    }
    double n = static_cast<double>(pixels.size() / 4);
    double spread = std::sqrt(squares / n - (sum / n) * (sum / n));
    EXPECT_GT(colours.size(), 2000u);
    EXPECT_GT(spread, 25);
}

TEST_F(DemoScreenshotTest, TextsAreDrawnInTheirRectangles) {
    auto white = [](Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    auto gold = [](Pixel p) { return p.r > 220 && p.g > 195 && p.b < 170; };
    // English title in its own colour; Russian, Japanese and Arabic in white.
    EXPECT_GT(inkIn("HUD/Title", gold), 0.05);
    EXPECT_GT(inkIn("HUD/RivalBar/Name", white), 0.04);
    EXPECT_GT(inkIn("HUD/TitleJapanese", white), 0.04);
    EXPECT_GT(inkIn("HUD/TitleArabic", white), 0.03);
    // The coin count is gold too, and the health bar's fill covers part of its bar only.
    EXPECT_GT(inkIn("HUD/Coins/Count", gold), 0.04);
    auto yellowFill = [](Pixel p) { return p.r > 200 && p.g > 150 && p.b < 80; };
    double fill = inkIn("HUD/PlayerBar/Fill", yellowFill);
    EXPECT_GT(fill, 0.55);
    EXPECT_LT(fill, 0.8);
}

TEST_F(DemoScreenshotTest, FightersAreDrawnPosedWhereTheyStand) {
    using qv::Bone;
    // Kai's red trousers and punching glove, Boris's green top.
    Pixel shin = around(onScreen("Kai", Bone::LowerLegL, Bone::FootL, 0.5f));
    EXPECT_GT(shin.r, 2 * shin.g) << shin.r << " " << shin.g << " " << shin.b;
    EXPECT_GT(shin.r, 2 * shin.b);
    auto red = [](Pixel p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; };
    EXPECT_GT(picture.countNear(onScreen("Kai", Bone::LowerArmR, Bone::HandR, 1.3f), 5, red), 10);
    // Boris's near shoulder, in his top (his guard covers his chest).
    auto green = [](Pixel p) { return p.g > p.r * 1.3 && p.g > p.b * 1.3; };
    EXPECT_GT(picture.countNear(onScreen("Boris", Bone::UpperArmL, Bone::UpperArmL, 0), 5, green),
              30);
    // Mid-punch: Kai's arm is nearly straight and reaches towards Boris.
    std::vector<qv::Vec3> kai = joints("Kai"), boris = joints("Boris");
    auto joint = [](const std::vector<qv::Vec3>& j, Bone b) { return j[static_cast<size_t>(b)]; };
    qv::Vec3 upper = joint(kai, Bone::LowerArmR) - joint(kai, Bone::UpperArmR);
    qv::Vec3 lower = joint(kai, Bone::HandR) - joint(kai, Bone::LowerArmR);
    EXPECT_GT(qv::Vec3::dot(upper.normalized(), lower.normalized()), 0.85f);
    qv::Vec3 reach = (joint(kai, Bone::HandR) - joint(kai, Bone::UpperArmR)).normalized();
    qv::Vec3 towardsBoris = (joint(boris, Bone::Head) - joint(kai, Bone::UpperArmR)).normalized();
    EXPECT_GT(qv::Vec3::dot(reach, towardsBoris), 0.5f);
}

// The program itself, run on a data folder of its own; the tests that open its window start a
// private X server first.
class QuorvaneWindowTest : public ::testing::Test {
  protected:
    bool startX(std::string& why) { return xvfb.start(kWidth, kHeight, why); }
    // The program's exit status (as std::system gives it) for `args`; its output is dropped.
    int quorvane(const std::string& args) const {
        // As for this program, the leak checker cannot follow the GL driver (in sanitizer builds).
        const std::string command = "LSAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
                                    std::string(QV_BINARY) + " --data-dir '" + in("data") + "' " +
                                    args + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    // A path in the test's own folder.
    std::string in(const std::string& name) const { return (scratch.path() / name).string(); }

    qvtest::XvfbDisplay xvfb;
    const qvtest::TempFolder scratch{"qv-cli"};
};

// The command line's path: a window, a counted run, a PNG and the exit code.
TEST_F(QuorvaneWindowTest, TheScreenshotFlagWritesAPngAndExits) {
    std::string why;
    if (!startX(why)) GTEST_SKIP() << why;
    const std::string png = in("shot.png");
    ASSERT_EQ(quorvane("--scene desktop_demo --size 640x360 --frames 3 --screenshot '" + png + "'"),
              0);
    qvtest::Picture picture;
    ASSERT_TRUE(qvtest::readPicture(png, picture, why)) << png << ": " << why;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
}

// A run recorded headless (taps from a script, say) replayed in the window: the picture of its
// last frame, at the recorded screen's size.
TEST_F(QuorvaneWindowTest, AReplayWritesThePictureOfItsLastFrame) {
    std::string why;
    if (!startX(why)) GTEST_SKIP() << why;
    const std::string recording = in("run.jsonl"), png = in("shot.png");
    ASSERT_EQ(quorvane("--headless --scene desktop_demo --frames 20 --record '" + recording + "'"),
              0);
    ASSERT_EQ(quorvane("--replay '" + recording + "' --screenshot '" + png + "'"), 0);
    qvtest::Picture picture;
    ASSERT_TRUE(qvtest::readPicture(png, picture, why)) << png << ": " << why;
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
}

TEST_F(QuorvaneWindowTest, AnUnusableSizeIsRefused) {
    const int status = quorvane("--size 10x10");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace

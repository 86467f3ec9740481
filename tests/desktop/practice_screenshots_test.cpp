// The three practice stages drawn under a private X server, each caught mid-move with the level
// type's weapon: the weapon is drawn in the fighter's hand, in its own colour. The pictures are
// written under the build folder (practice_screens/) to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/figure_builder.h"
#include "engine/content/script_steps.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/render/mesh_renderer.h"
#include "engine/services/data_folder.h"
#include "engine/services/image_decoding.h"
#include "game/game_types.h"
#include "tests/desktop/xvfb_display.h"
#include "tests/test_support.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Pixel {
    int r = 0, g = 0, b = 0;
};

struct Practice {
    const char* scene;
    const char* action;      // the move's button
    int framesIn;            // how far into the move the picture is taken
    const char* weaponPart;  // under the fighter: the part of the weapon looked for
    std::function<bool(Pixel)> colour;
};

std::ostream& operator<<(std::ostream& out, const Practice& p) {
    return out << p.scene;
}

class PracticeScreenshotsTest : public ::testing::TestWithParam<Practice> {
  protected:
    void SetUp() override {
        std::string why;
        if (!xvfb.start(kWidth, kHeight, why)) GTEST_SKIP() << why;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        game::registerGameTypes();
        data = std::filesystem::path(::testing::TempDir()) /
               ("qv_practice_shots_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        qv::setDataFolder(data);
        std::filesystem::create_directories(QV_SCREENS_DIR);
        app::DesktopOptions options;
        options.scene = GetParam().scene;
        options.contentDir = qvtest::sourcePath("content");
        desktop = std::make_unique<app::DesktopGame>();
        ASSERT_TRUE(desktop->open(options, why)) << why;
    }
    void TearDown() override {
        desktop.reset();
        std::filesystem::remove_all(data);
    }

    qv::Runtime& rt() { return desktop->runtime(); }
    void frames(int n, const std::string& picture = "") {
        std::string why;
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(desktop->frame(1.0f / 60, i == n - 1 ? picture : "", why)) << why;
    }
    void press(const char* action) {
        const qv::ScriptStepKind* kind = qv::ScriptSteps::find("event");
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->run(rt(), qv::Json::array({action, "PRESS"})), "") << action;
    }
    void readPicture(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string why;
        auto image = qv::decodeImage(bytes, 4096, why);
        ASSERT_NE(image, nullptr) << path << ": " << why;
        width = image->width;
        rgba = image->rgba;
    }
    Pixel at(int x, int y) const {
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Where a world point is drawn, in pixels from the top left.
    static qv::Vec2 onScreen(qv::Vec3 world) {
        const qv::Vec3 s = qv::Camera::main()->worldToScreenPoint(world);
        return {s.x, static_cast<float>(kHeight) - s.y};
    }
    template <class F>
    int countNear(qv::Vec2 p, int half, F ink) const {
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                if (ink(at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy))) ++count;
        return count;
    }

    qvtest::XvfbDisplay xvfb;
    std::filesystem::path data;
    std::unique_ptr<app::DesktopGame> desktop;
    int width = 0;
    std::vector<uint8_t> rgba;
};

TEST_P(PracticeScreenshotsTest, TheWeaponIsDrawnInTheFightersHand) {
    const Practice& p = GetParam();
    frames(30);
    press(p.action);
    const std::string picture = std::string(QV_SCREENS_DIR) + "/" + p.scene + ".png";
    frames(p.framesIn, picture);
    readPicture(picture);

    qv::GameObject* fighter = rt().findWithTag("Player");
    ASSERT_NE(fighter, nullptr);
    auto* figure = fighter->getComponentInChildren<qv::Figure>();
    ASSERT_NE(figure, nullptr);
    const std::vector<qv::Vec3> joints =
        app::posedJoints(*figure, figure->pose(), figure->transform()->localToWorld());
    const qv::Vec2 hand = onScreen(joints[static_cast<size_t>(qv::Bone::HandR)]);
    qv::Transform* part = fighter->transform()->find(p.weaponPart);
    ASSERT_NE(part, nullptr) << p.weaponPart;
    auto* mesh = part->gameObject()->getComponent<qv::MeshRenderer>();
    ASSERT_TRUE(mesh && mesh->isActiveAndEnabled()) << p.weaponPart << " is shown";
    // The grip sits in the fist as it is drawn, and the weapon shows in its colour there.
    const qv::Vec2 grip = onScreen(fighter->transform()->find("Model/WeaponBone")->position());
    EXPECT_LT((grip - hand).magnitude(), 12.0f)
        << "grip " << grip.x << "," << grip.y << " hand " << hand.x << "," << hand.y;
    // Along the part's long axis, from near one end to near the other.
    const qv::Vec3 size = mesh->size;
    const qv::Vec3 axis = size.x >= size.y && size.x >= size.z ? qv::Vec3{size.x, 0, 0}
                          : size.y >= size.z                   ? qv::Vec3{0, size.y, 0}
                                                               : qv::Vec3{0, 0, size.z};
    int inked = 0;
    for (float t = -0.4f; t <= 0.41f; t += 0.2f)
        inked += countNear(onScreen(part->transformPoint(mesh->center + axis * t)), 2, p.colour);
    EXPECT_GT(inked, 8) << p.weaponPart << " in its colour along its length in " << picture;
}

bool batBrown(Pixel p) {
    return p.r > p.g + 15 && p.g > p.b + 10 && p.r > 60;
}
bool bladeSteel(Pixel p) {
    return p.r > 120 && p.g > 120 && p.b > 120 && std::abs(p.r - p.b) < 40;
}
bool gunMetal(Pixel p) {
    return p.r < 110 && p.g < 110 && p.b < 120 && std::abs(p.r - p.g) < 25;
}

INSTANTIATE_TEST_SUITE_P(
    Practice, PracticeScreenshotsTest,
    ::testing::Values(
        Practice{"sandbox_shooting", "Fire", 6, "Model/WeaponBone/Pistol/Slide", gunMetal},
        Practice{"sandbox_sword", "AllinOne_Sword", 12, "Model/WeaponBone/Sword/Blade", bladeSteel},
        Practice{"sandbox_bat", "AllinOne_BaseBallBat", 12, "Model/WeaponBone/Bat/Bat", batBrown}),
    [](const ::testing::TestParamInfo<Practice>& info) { return std::string(info.param.scene); });

}  // namespace

// The three practice stages drawn under a private X server, each caught mid-move with the level
// type's weapon: the weapon is drawn in the fighter's hand, in its own colour. The pictures are
// written under the build folder (practice_screens/) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/figure_builder.h"
#include "engine/content/script_steps.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/figure.h"
#include "engine/render/mesh_renderer.h"
#include "tests/desktop/window_test.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

using qvtest::Pixel;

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

class PracticeScreenshotsTest : public qvtest::WindowTest<::testing::TestWithParam<Practice>> {
  protected:
    PracticeScreenshotsTest() : WindowTest(kWidth, kHeight, "practice_shots") {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(QV_SCREENS_DIR);
        ASSERT_TRUE(open(qvtest::windowOptions(GetParam().scene)));
    }

    void press(const char* action) {
        const qv::ScriptStepKind* kind = qv::ScriptSteps::find("event");
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->run(rt(), qv::Json::array({action, "PRESS"})), "") << action;
    }
    // Where a world point is drawn, in pixels from the top left.
    static qv::Vec2 onScreen(qv::Vec3 world) {
        const qv::Vec3 s = qv::Camera::main()->worldToScreenPoint(world);
        return {s.x, static_cast<float>(kHeight) - s.y};
    }
};

TEST_P(PracticeScreenshotsTest, TheWeaponIsDrawnInTheFightersHand) {
    const Practice& p = GetParam();
    frames(30);
    press(p.action);
    const std::string picture = std::string(QV_SCREENS_DIR) + "/" + p.scene + ".png";
    frames(p.framesIn, picture);
    qvtest::Picture drawn;
    std::string why;
    ASSERT_TRUE(qvtest::readPicture(picture, drawn, why)) << picture << ": " << why;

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
        inked +=
            drawn.countNear(onScreen(part->transformPoint(mesh->center + axis * t)), 2, p.colour);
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

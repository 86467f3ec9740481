// Canvases drawn by a camera (the menu's character screen): placement, hits and draw order.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_types.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;

namespace {

// The shared scene puts the camera at z = -10, turned as created, and the canvas plane 5 in front
// of it, at z = -5. The expected numbers in the tests follow from these two values and a screen of
// 1280 by 720, so changing any of them means working the numbers out again.
class CameraCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerUiTypes();
        GameObject* eye = rt.createObject("Camera");
        eye->transform()->setPosition({0, 0, -10});
        camera = eye->addComponent<Camera>();
        canvas = test::makeCanvas(rt, "Character Canvas");
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 5;
        events = rt.createObject("EventSystem")->addComponent<EventSystem>();
    }
    Runtime rt;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(CameraCanvasTest, CoversItsCamerasRectangleOnAPlaneInFrontOfIt) {
    // The rectangle is given in fractions of the screen: x = 0.5 * 1280 = 640 and width 0.5 * 1280
    // = 640, at the full height of 720.
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    GameObject* corner = test::makeImage(rt, canvas->transform(), "corner", {0, 0}, {100, 100});
    EXPECT_EQ(canvas->eventCamera(), camera);
    EXPECT_EQ(canvas->pixelRect(), (Rect{640, 0, 640, 720}));
    // Placed at the canvas's own origin, the image still lands at screen x 640, because screen
    // rectangles include the offset of the camera's part of the screen.
    EXPECT_EQ(corner->getComponent<RectTransform>()->screenRect(), (Rect{640, 0, 100, 100}));
    // (960, 360) is the middle of the right half (640 + 320, 720 / 2), so it lies on the camera's
    // axis and x and y come out as 0. The depth is -10 + 5 = -5.
    Vec3 centre = canvas->worldPoint({960, 360});
    EXPECT_NEAR(centre.x, 0, 1e-4f);
    EXPECT_NEAR(centre.y, 0, 1e-4f);
    EXPECT_NEAR(centre.z, -5, 1e-4f) << "planeDistance in front of the camera";

    canvas->worldCamera = nullptr;
    EXPECT_EQ(canvas->eventCamera(), nullptr) << "without a camera it is an overlay";
    EXPECT_EQ(canvas->pixelRect(), (Rect{0, 0, 1280, 720}));
    canvas->worldCamera = camera;
    // The camera is set again here, so this time it is the mode alone that makes the canvas an
    // overlay. World points of an overlay are then the screen pixels with z = 0.
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(canvas->eventCamera(), nullptr);
    EXPECT_EQ(canvas->worldPoint({10, 20}), (Vec3{10, 20, 0}));
}

TEST_F(CameraCanvasTest, IsDrawnBeforeOverlaysWhichTakeTheTouchesAbove) {
    GameObject* back = test::makeImage(rt, canvas->transform(), "back", {0, 0}, {200, 200});
    Canvas* overlay = test::makeCanvas(rt, "HUD");
    overlay->sortingOrder = -5;  // the order only sorts within each kind
    GameObject* front = test::makeImage(rt, overlay->transform(), "front", {50, 50}, {200, 200});
    auto items = uiDrawList(rt);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic->gameObject(), back);
    EXPECT_EQ(items[0].canvas, canvas);
    EXPECT_EQ(items[1].graphic->gameObject(), front);
    // (100, 100) lies in both images, "back" spanning 0 to 200 and "front" 50 to 250, and the
    // overlay wins. (20, 20) lies in "back" alone, which shows that camera canvases are hit-tested
    // too.
    EXPECT_EQ(events->raycast({100, 100}), front);
    EXPECT_EQ(events->raycast({20, 20}), back);
}

TEST_F(CameraCanvasTest, APressCarriesTheCanvasCameraAndClicksAsOnAnOverlay) {
    GameObject* go = test::makeImage(rt, canvas->transform(), "Buy", {100, 100}, {100, 100});
    int clicks = 0;
    go->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    Input& input = Input::of(rt);
    input.touchDown(0, {150, 150});
    rt.tick();
    ASSERT_NE(events->pointer(0), nullptr);
    // The pointer must be looked up while the finger is still down, between the two ticks.
    EXPECT_EQ(events->pointer(0)->pressEventCamera.get(), camera);
    input.touchUp(0, {150, 150});
    rt.tick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraCanvasTest, ScreenPointsMeetTheCanvasPlaneThroughTheGivenCamera) {
    RectTransform* r = test::makeElement(rt, canvas->transform(), "panel", {0, 0}, {400, 400})
                           ->getComponent<RectTransform>();
    Vec2 local;
    // The camera fills the screen here, so (740, 360) is 100 pixels right of its centre at x =
    // 640.
    ASSERT_TRUE(
        RectTransformUtility::screenPointToLocalPointInRectangle(*r, {740, 360}, camera, local));
    Vec2 direct = r->placement().toLocal({740, 360});
    EXPECT_NEAR(local.x, direct.x, 1e-3f) << "through its own camera a point stays put";
    EXPECT_NEAR(local.y, direct.y, 1e-3f);

    // A camera three times as far from the plane sees the same offset three times as large
    // on it: 100 pixels right of its centre are 300 pixels right for the canvas camera.
    GameObject* farEye = rt.createObject("far");
    // Distances to the plane at z = -5 are 15 from here and 5 from the canvas camera, hence the
    // factor 3: 640 + 3 * 100 = 940. It holds because both cameras keep the same default lens.
    farEye->transform()->setPosition({0, 0, -20});
    auto* far = farEye->addComponent<Camera>();
    ASSERT_TRUE(
        RectTransformUtility::screenPointToLocalPointInRectangle(*r, {740, 360}, far, local));
    Vec2 seen = r->placement().toLocal({940, 360});
    EXPECT_NEAR(local.x, seen.x, 1e-2f);
    EXPECT_NEAR(local.y, seen.y, 1e-2f);

    // Half a turn about y points the view towards negative z, while the plane at z = -5 is now
    // behind the camera. The conversion has to report the miss by returning false.
    farEye->transform()->setEulerAngles({0, 180, 0});  // looking away from the plane
    EXPECT_FALSE(
        RectTransformUtility::screenPointToLocalPointInRectangle(*r, {740, 360}, far, local));
}

}  // namespace

// Camera conversions between world, viewport and screen, and the camera lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "tests/test_support.h"

using namespace qv;

namespace {

// Holds a fresh Runtime and one tagged camera for each test. The pose set in SetUp is off the
// origin and turned on two axes, so a slip in either the translation or the rotation of a
// conversion shows up; tests that want plain numbers put the camera back at the origin first.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The types are registered before the first addComponent of a render type.
        registerRenderTypes();
        auto* go = rt.createObject("camera");
        go->tag = "MainCamera";
        go->transform()->setPosition({1, 2, -10});
        go->transform()->setEulerAngles({5, 10, 0});
        camera = go->addComponent<Camera>();
    }
    Runtime rt;
    // Borrowed from the object made in rt; the tests never delete it.
    Camera* camera = nullptr;
};

// The screen size is shared by the whole process, not held per camera, so the test changes it
// through Screen and reads it back there.
TEST_F(CameraTest, HeadlessScreenIs1280By720) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
    Screen::setSize(0, -5);
    EXPECT_EQ(Screen::width(), 1) << "sizes below a pixel are taken as one";
    EXPECT_EQ(Screen::height(), 1);
    Screen::setSize(800, 600);
    // Constructing a second Runtime is enough to put the size back from 800 x 600.
    Runtime fresh;
    EXPECT_EQ(Screen::width(), 1280) << "a fresh runtime starts at the headless size";
    // Makes the fixture's runtime the current one again while the second one still exists.
    rt.makeCurrent();
}

TEST_F(CameraTest, CentreOfTheViewLiesOnTheForwardAxis) {
    // forward() has length one, so the point is 7 units deep, and that depth comes back as z in
    // both viewport and screen space.
    Vec3 ahead = camera->transform()->position() + camera->transform()->forward() * 7;
    EXPECT_TRUE(qvtest::near(camera->worldToViewportPoint(ahead), {0.5f, 0.5f, 7}, 1e-4f))
        << "viewport";
    // The middle of 1280 x 720 is {640, 360}. The tolerance is wider than for the viewport because
    // the values are in pixels, hundreds of times larger.
    EXPECT_TRUE(qvtest::near(camera->worldToScreenPoint(ahead), {640, 360, 7}, 1e-2f)) << "screen";
}

TEST_F(CameraTest, TopEdgeOfTheViewIsHalfTheFieldOfViewUp) {
    camera->transform()->setRotation(Quat::identity());
    camera->transform()->setPosition({});
    // Half of 60 degrees at a depth of 10 gives tan(30) * 10 = 5.77 units from the axis to the top
    // edge.
    float up = std::tan(30 * mathf::Deg2Rad) * 10;  // 60 degrees vertical
    EXPECT_TRUE(qvtest::near(camera->worldToViewportPoint({0, up, 10}), {0.5f, 1, 10}, 1e-4f))
        << "top";
    // Viewport y grows upwards, so {1, 0} is the bottom right corner. Across, the half height is
    // multiplied by the aspect: 5.77 * 1280 / 720 = 10.26.
    EXPECT_TRUE(
        qvtest::near(camera->viewportToWorldPoint({1, 0, 10}), {up * 1280 / 720, -up, 10}, 1e-3f))
        << "bottom right";
}

struct RoundTrip {
    const char* label;
    bool orthographic;
    ViewportRect rect;
    Vec3 world;
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    // The near case lies one unit ahead in z, which for the turned camera is a depth of about
    // 0.98. The last rect starts at the middle and so covers the upper right quarter.
    const RoundTrip cases[] = {
        {"perspective, centre", false, {}, {1.5f, 2.2f, 0}},
        {"perspective, off to the side", false, {}, {-6, -1, 5}},
        {"perspective, near", false, {}, {1, 2, -9}},
        {"perspective, left half of the screen", false, {0, 0, 0.5f, 1}, {3, 4, 2}},
        {"orthographic", true, {}, {-2, 5, 3}},
        {"orthographic, top quarter", true, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // One camera serves all the cases, so both fields are set every time and nothing carries
        // over from the case before.
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        Vec3 screen = camera->worldToScreenPoint(c.world);
        EXPECT_TRUE(qvtest::near(camera->screenToWorldPoint(screen), c.world, 1e-3f)) << c.label;
        Vec3 viewport = camera->worldToViewportPoint(c.world);
        EXPECT_TRUE(qvtest::near(camera->viewportToWorldPoint(viewport), c.world, 1e-3f))
            << c.label;
        // Both spaces carry the same depth in z, whatever the projection or rect; the inverse
        // conversions rely on it.
        EXPECT_NEAR(viewport.z, screen.z, 1e-5f) << c.label;
    }
}

TEST_F(CameraTest, ScreenRectPlacesViewportPoints) {
    camera->rect = {0.5f, 0, 0.5f, 0.5f};
    Vec3 ahead = camera->transform()->position() + camera->transform()->forward() * 4;
    // The rect is 640 x 360 pixels starting at {640, 0}, so its centre is at 640 + 320 = 960
    // across and 0 + 180 = 180 up.
    EXPECT_TRUE(qvtest::near(camera->worldToScreenPoint(ahead), {960, 180, 4}, 1e-2f))
        << "centre of the rect";
    // The aspect is that of the camera's own rect, not of the screen; here half of both sides
    // gives the same 16:9.
    EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 360.0f);
    EXPECT_EQ(camera->pixelRect(), (Rect{640, 0, 640, 360}));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        Vec3 target{-3, 1, 6};
        Vec3 screen = camera->worldToScreenPoint(target);
        Ray ray = camera->screenPointToRay(screen);
        // In the camera's own space z is the distance in front of it, so the origin must sit at
        // nearClipPlane even though the screen point passed in carries the target's depth.
        Vec3 local = camera->transform()->inverseTransformPoint(ray.origin);
        EXPECT_NEAR(local.z, camera->nearClipPlane, 1e-4f);
        // With a direction of length one, the dot product is the distance along the ray to the
        // point nearest the target. If that point is the target itself, the ray passes through it.
        float along = Vec3::dot(target - ray.origin, ray.direction);
        EXPECT_TRUE(qvtest::near(ray.getPoint(along), target, 1e-3f))
            << (ortho ? "orthographic" : "perspective");
        EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
        Ray centre = camera->viewportPointToRay({0.5f, 0.5f, 0});
        EXPECT_TRUE(qvtest::near(centre.direction, camera->transform()->forward(), 1e-4f))
            << "centre ray";
    }
}

// A camera with a least aspect shows on an upright screen as much across as on that aspect
// (the vertical view widens), and on a wider screen exactly what it did before.
TEST_F(CameraTest, ANarrowScreenWidensTheViewToTheLeastAspectsWidth) {
    // At the origin and unturned, world x is the distance across the view, so halfAcross can be
    // used directly as a coordinate.
    camera->transform()->setPosition({0, 0, 0});
    camera->transform()->setEulerAngles({0, 0, 0});
    camera->fieldOfView = 50;
    camera->minAspect = 16.0f / 9.0f;
    // tan(25) * 16 / 9 * 10 is about 8.29 units.
    const float halfAcross = std::tan(25 * mathf::Deg2Rad) * 16.0f / 9.0f * 10;  // at 10 units
    struct Shape {
        int w, h;
        // Zero marks a shape narrower than minAspect, for which the width is checked instead of an
        // exact angle. The square screen needs about 79 degrees, the 720 x 1280 one about 112.
        float fov;
    } shapes[] = {{1280, 720, 50}, {2560, 1080, 50}, {720, 1280, 0}, {1080, 1080, 0}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen::setSize(s.w, s.h);
        if (s.fov > 0) {
            EXPECT_FLOAT_EQ(camera->shownFieldOfView(), s.fov) << "wide enough: unchanged";
            continue;
        }
        EXPECT_GT(camera->shownFieldOfView(), 50);
        // The points 8.29 to each side must land exactly on the right and left edges, which holds
        // only if the projection uses the widened angle too.
        EXPECT_NEAR(camera->worldToViewportPoint({halfAcross, 0, 10}).x, 1, 1e-4f);
        EXPECT_NEAR(camera->worldToViewportPoint({-halfAcross, 0, 10}).x, 0, 1e-4f);
        Vec3 back = camera->viewportToWorldPoint({1, 0.5f, 10});
        EXPECT_NEAR(back.x, halfAcross, 1e-3f);
    }
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Screen::setSize(720, 1280);
    // Size times aspect is half the width shown: 5 * 16 / 9 = 8.89. At an aspect of 0.5625 the
    // shown size therefore grows to about 15.8.
    EXPECT_NEAR(camera->shownOrthographicSize() * camera->aspect(), 5 * 16.0f / 9.0f, 1e-4f);
    // A least aspect of zero turns the widening off, so even on this upright screen the set size
    // is used as it is.
    camera->minAspect = 0;
    EXPECT_FLOAT_EQ(camera->shownOrthographicSize(), 5) << "off";
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);
    auto* other = rt.createObject("second");
    other->tag = "MainCamera";
    Camera* second = other->addComponent<Camera>();
    auto* untagged = rt.createObject("close-up")->addComponent<Camera>();
    // The second tagged camera does not take over while the first is enabled, and the untagged one
    // is never a candidate.
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    other->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // A disabled component and an inactive object both drop out of the list, while the tag plays
    // no part in it.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged}));
    camera->setEnabled(true);
    rt.destroyImmediate(untagged->gameObject());
    // The destroyed camera is gone at once, without a tick; the second is still missing because
    // its object was left inactive.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera}));
}

}  // namespace

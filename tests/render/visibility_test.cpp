// Renderer visibility from bounds and the view frustums of the active cameras.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"

using namespace qv;

namespace {

// Sets one camera at height 2 and z = 10, turned to look along -z, so a smaller z is further in
// front of it and anything well above z = 10 is behind. Tests place boxes around it and ask each
// renderer whether it is visible.
class VisibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerRenderTypes();
        // The side-on fighting camera: behind the stage, looking along -z.
        auto* go = rt.createObject("Main Camera");
        go->tag = "MainCamera";
        go->transform()->setPosition({0, 2, 10});
        go->transform()->setEulerAngles({0, 180, 0});
        camera = go->addComponent<Camera>();
    }
    // Every call adds another object that stays in the runtime until the test ends. The default
    // box reaches 0.5 to the sides and 1 up and down from its position.
    MeshRenderer* box(Vec3 at, Vec3 size = {1, 2, 1}) {
        auto* go = rt.createObject("box");
        go->transform()->setPosition(at);
        auto* r = go->addComponent<MeshRenderer>();
        r->size = size;
        return r;
    }
    Runtime rt;
    Camera* camera = nullptr;
};

struct Placement {
    const char* label;
    Vec3 position;
    bool visible;
};

TEST_F(VisibilityTest, InsideTheFrustumOnly) {
    // The edge cases turn on the box's half width of 0.5. At x = -10.6 its inner side is at -10.1,
    // within the 10.26 shown; at -11.5 it is at -11, still outside at the box's far face, where
    // the view is 10.78 to a side.
    const Placement cases[] = {
        {"in front, centre", {0, 1, 0}, true},
        {"in front, far to the side but in view", {8, 1, 0}, true},
        {"behind the camera", {0, 1, 15}, false},
        {"level with the camera", {0, 2, 10}, true},  // the box reaches past the near plane
        {"beside the view", {40, 1, 0}, false},
        {"above the view", {0, 30, 0}, false},
        {"beyond the far plane", {0, 1, -2000}, false},
        // At 10 units the view is 2 x 10.26 wide.
        {"straddling the edge", {-10.6f, 1, 0}, true},
        {"just beside the edge", {-11.5f, 1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box(c.position)->isVisible(), c.visible) << c.label;
}

TEST_F(VisibilityTest, NeedsAnEnabledRendererAndAnEnabledCamera) {
    MeshRenderer* r = box({0, 1, 0});
    ASSERT_TRUE(r->isVisible());
    r->setEnabled(false);
    EXPECT_FALSE(r->isVisible());
    r->setEnabled(true);
    // Switching off the whole object hides the renderer as well, though the component itself is
    // enabled again.
    r->gameObject()->setActive(false);
    EXPECT_FALSE(r->isVisible());
    r->gameObject()->setActive(true);
    camera->setEnabled(false);
    EXPECT_FALSE(r->isVisible()) << "no camera draws it";
    auto* side = rt.createObject("side camera");
    // Unturned, this camera looks along +z and has the box 10 units ahead. It has no MainCamera
    // tag, so visibility does not depend on the main camera.
    side->transform()->setPosition({0, 1, -10});
    side->addComponent<Camera>();
    EXPECT_TRUE(r->isVisible()) << "any camera will do";
}

TEST_F(VisibilityTest, FollowsTheObjectAsItMoves) {
    MeshRenderer* r = box({0, 1, 0});
    // There is no tick between the move and the question: visibility is worked out from the
    // transform as it is now.
    r->transform()->setPosition({0, 1, 20});
    EXPECT_FALSE(r->isVisible());
    r->transform()->setPosition({0, 1, -5});
    EXPECT_TRUE(r->isVisible());
}

TEST_F(VisibilityTest, OrthographicCameraSeesItsBox) {
    camera->orthographic = true;
    camera->orthographicSize = 3;
    // The box spans 3.5 to 4.5 across, inside the half width of 5.33; the next one starts at 6.5.
    EXPECT_TRUE(box({4, 1, 0})->isVisible());
    EXPECT_FALSE(box({7, 1, 0})->isVisible()) << "half width is 3 x 16/9 = 5.33";
    // An orthographic view has a near side too: this box is behind the camera at z = 10.
    EXPECT_FALSE(box({0, 1, 12})->isVisible());
}

TEST_F(VisibilityTest, LineRendererIsVisibleByItsPoints) {
    auto* line = rt.createObject("rope")->addComponent<LineRenderer>();
    // The points are written straight to the field, and no refresh call is needed for the bounds
    // to follow.
    line->positions = {{-50, 1, 0}, {-40, 1, 0}};
    EXPECT_FALSE(line->isVisible());
    // The line now reaches from -50 to the middle of the view, so part of it being inside is
    // enough.
    line->setPosition(1, {0, 1, 0});
    EXPECT_TRUE(line->isVisible());
}

}  // namespace

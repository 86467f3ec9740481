// Texts standing in the world (floating numbers) reach the window's frame as screen texts at
// the point where the main camera sees them, sized by their distance.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/scene_collector.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/text_mesh.h"

namespace {

// Puts the main camera at (0, 1, -10) with a 60 degree field of view in a 1280x720 window. It is
// never turned, so texts with a larger z than -10 stand in front of it. No test ticks the runtime:
// what they set is read straight from the objects when the frame is collected.
class WorldTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qv::registerRenderTypes();
        qv::Screen::setSize(1280, 720);
        auto* go = rt.createObject("camera");
        go->tag = "MainCamera";
        go->transform()->setPosition({0, 1, -10});
        camera = go->addComponent<qv::Camera>();
        camera->fieldOfView = 60;
    }

    qv::TextMesh* addText(qv::Vec3 at, const std::string& text) {
        auto* mesh = rt.createObject("number")->addComponent<qv::TextMesh>();
        mesh->transform()->setPosition(at);
        mesh->text = text;
        mesh->characterSize = 0.5f;
        return mesh;
    }

    // Collects a new frame with fresh seeds on each call, so a change made between two calls shows
    // up in the second result alone.
    std::vector<app::UiText> texts() {
        app::ParticleSeeds seeds;
        app::Frame frame = app::collectFrame(rt, 1280, 720, seeds);
        std::vector<app::UiText> out;
        for (const app::UiItem& item : frame.ui.items)
            if (item.kind == app::UiItem::Kind::Text) out.push_back(item.text);
        return out;
    }

    qv::Runtime rt;
    qv::Camera* camera = nullptr;
};

TEST_F(WorldTextTest, ANumberIsDrawnWhereTheCameraSeesItAsTallAsItsLineThere) {
    addText({0, 1, 0}, "14");                              // straight ahead, 10 units away
    addText({2, 3, 10}, "7")->color = {1, 0.5f, 0, 0.4f};  // up and right, 20 away
    std::vector<app::UiText> shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    // At 10 units the view is 2 * tan(30°) * 10 = 11.55 units high, so one unit covers 720 / 11.55
    // = 62.35 pixels. The 0.5 unit line of "14" is then about 31 pixels tall.
    const float pixelsPerUnitAt10 = 720 / (2 * std::tan(30 * 3.14159265f / 180) * 10);
    // The two are told apart by their text, so the test does not depend on the order of the
    // frame's items.
    const app::UiText& near = shown[0].text == "14" ? shown[0] : shown[1];
    const app::UiText& far = shown[0].text == "14" ? shown[1] : shown[0];
    EXPECT_NEAR(near.rect.x + near.rect.width / 2, 640, 1);
    EXPECT_NEAR(near.rect.y + near.rect.height / 2, 360, 1);
    EXPECT_NEAR(near.size, 0.5f * pixelsPerUnitAt10, 1.5f);
    EXPECT_NEAR(far.size, near.size / 2, 1.5f) << "twice as far, half as tall";
    // At 20 units one unit is half as many pixels, 31.18, so 2 units to the right put the centre
    // at 640 + 62.35 = 702.35.
    EXPECT_NEAR(far.rect.x + far.rect.width / 2, 640 + 2 * pixelsPerUnitAt10 / 2, 1);
    EXPECT_NEAR(far.rect.y + far.rect.height / 2, 360 - 2 * pixelsPerUnitAt10 / 2, 1)
        << "above the centre is nearer the top of the window";
    EXPECT_FLOAT_EQ(far.color.a, 0.4f) << "the fade of the number is kept";
}

TEST_F(WorldTextTest, NothingIsDrawnBehindTheCameraFadedOutEmptyOrWithoutACamera) {
    // Ten units behind the camera, on its axis.
    addText({0, 1, -20}, "3");
    addText({0, 1, 0}, "9")->color.a = 0;
    addText({0, 1, 0}, "");
    qv::TextMesh* off = addText({0, 1, 0}, "5");
    off->setEnabled(false);
    EXPECT_TRUE(texts().empty());
    // Switching the same text on again proves that its disabled state alone hid it. It also leaves
    // one visible text, without which the camera check below would pass for nothing.
    off->setEnabled(true);
    EXPECT_EQ(texts().size(), 1u);
    camera->gameObject()->setActive(false);
    EXPECT_TRUE(texts().empty());
}

}  // namespace

/*
 * Checks UI layout by comparing computed scale factors, rectangles, point conversions and draw
 * order with values worked out by hand. The fixture builds one canvas that scales from a 1280 x
 * 720 reference; the tests hang elements on it, change the screen size and read the results
 * straight back, without ticking the runtime. Positions and sizes set on an element are in canvas
 * units, while screen rectangles are in pixels with y pointing up. The screen size is static state
 * shared by the tests, so it has to be put back for each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/ui/ui_test_support.h"

using namespace qv;

namespace {

// Compares within a thousandth of a pixel, since factors such as 1.6667 leave float rounding. The
// four checks are separate and non-fatal, so a failure shows which sides are off.
void expectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.width, want.width, 1e-3f);
    EXPECT_NEAR(r.height, want.height, 1e-3f);
}

class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // makeCanvas() also sets the screen to 1280 x 720, which undoes whatever size the previous
        // test left behind.
        canvas = test::makeCanvas(rt);
        canvas->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {1280, 720};
        // A match of 0 lets the width alone decide the scale: a 1600 pixel wide screen gives 1600
        // / 1280 = 1.25 whatever its height.
        canvas->matchWidthOrHeight = 0;
    }
    // Anchors are fractions of the parent's rectangle, and the size is added to the span between
    // them. With equal anchors the size is therefore the element's own; with stretched anchors a
    // negative size is a margin.
    RectTransform* element(Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                           Vec2 position, Vec2 size) {
        auto* r = rt.createObject("element", parent)->addComponent<RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return r;
    }
    Runtime rt;
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, ScaleFactorFollowsWidthHeightOrABlendOfBoth) {
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {1280, 720, 0, 1},
        {1920, 1080, 0, 1.5f},
        {1600, 1200, 0, 1.25f},
        {1600, 1200, 1, 1.6667f},
        {2560, 720, 0.5f, std::sqrt(2.0f)},
        {640, 1440, 0.5f, 1},
    };
    // A match between 0 and 1 blends the two ratios by powers, not by a plain average. 2560 x 720
    // has ratios 2 and 1, so a match of 0.5 gives sqrt(2) rather than 1.5; 640 x 1440 has 0.5 and
    // 2, which cancel out to 1.
    for (auto& c : cases) {
        Screen::setSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->effectiveScaleFactor(), c.scale, 1e-3f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // The screen is still 640 x 1440 from the last case, yet a constant pixel size takes the given
    // factor as it is.
    canvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2;
    EXPECT_FLOAT_EQ(canvas->effectiveScaleFactor(), 2);
}

TEST_F(LayoutTest, ExpandKeepsTheWholeReferenceLayoutOnAnyScreen) {
    // The reference is 1280x720 (16:9); the match setting plays no part.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    // Following the height would give 768 / 720 = 1.067 on the 1024 x 768 screen, so the expected
    // 0.8 shows that this setting is ignored.
    canvas->matchWidthOrHeight = 1;
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1280, 720, 1}, {2520, 1080, 1.5f}, {1024, 768, 0.8f}, {720, 1280, 0.5625f}};
    // The smaller of the two ratios wins. 2520 x 1080 has about 1.97 and 1.5, so the scale is 1.5
    // and the canvas grows to 1680 x 720 units.
    for (auto& c : cases) {
        Screen::setSize(c.width, c.height);
        EXPECT_NEAR(canvas->effectiveScaleFactor(), c.scale, 1e-3f) << c.width << "x" << c.height;
        const Rect area = canvas->placement().rect;
        // One side lands exactly on the reference size, so the slack keeps rounding from failing
        // the comparison.
        EXPECT_GE(area.width + 1e-3f, 1280) << c.width << "x" << c.height;
        EXPECT_GE(area.height + 1e-3f, 720) << c.width << "x" << c.height;
    }
}

TEST_F(LayoutTest, AnchorsAndPivotsAtTwoScreenSizes) {
    Transform* root = canvas->transform();
    // The pivot lands at the canvas centre plus the offset, (650, 380), and half the size is taken
    // off to reach the corner at (600, 355).
    RectTransform* centred =
        element(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50});
    RectTransform* bottomLeft = element(root, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100});
    RectTransform* topRight = element(root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40});
    // The anchors span 1280 x 180 units. The size of -40 takes 20 units off each end because the
    // pivot is in the middle, leaving 1240.
    RectTransform* stretched = element(root, {0, 0}, {1, 0.25f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    // The parent's top right corner is at (20 + 200, 30 + 100) = (220, 130), and the child is
    // centred on it.
    RectTransform* child =
        element(bottomLeft->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    struct Case {
        RectTransform* rect;
        const char* name;
        Rect at1280x720, at1600x1200;
    } cases[] = {
        {centred, "centred", {600, 355, 100, 50}, {750, 593.75f, 125, 62.5f}},
        {bottomLeft, "bottom left", {20, 30, 200, 100}, {25, 37.5f, 250, 125}},
        {topRight, "top right", {1170, 670, 100, 40}, {1462.5f, 1137.5f, 125, 50}},
        {stretched, "stretched", {20, 0, 1240, 180}, {25, 0, 1550, 300}},
        {child, "child on its parent's corner", {210, 120, 20, 20}, {262.5f, 150, 25, 25}},
    };
    // Both sizes are read from the same elements, so a rectangle kept from the first size would
    // fail the second check.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::setSize(1280, 720);
        expectRect(c.rect->screenRect(), c.at1280x720);
        Screen::setSize(1600, 1200);  // scale 1.25, the canvas is 1280 x 960 units
        expectRect(c.rect->screenRect(), c.at1600x1200);
    }
}

TEST_F(LayoutTest, LocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
    RectTransform* panel =
        element(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* child =
        element(panel->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // The panel's pivot stays at (640, 360) while its 100 x 100 units become 200 x 50. Its top
    // right corner moves to (740, 385), and the child centred there shrinks or grows by the same
    // factors, to 20 x 5.
    panel->transform()->setLocalScale({2, 0.5f, 1});
    expectRect(panel->screenRect(), {540, 335, 200, 50});
    expectRect(child->screenRect(), {730, 382.5f, 20, 5});
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformPassTheirParentsRectangleThrough) {
    GameObject* plain = rt.createObject("plain", canvas->transform());
    // The anchor (1, 0) is the bottom right corner of the canvas, reached through the plain
    // object: 1280 - 10 = 1270.
    RectTransform* inner = element(plain->transform(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {10, 10});
    expectRect(inner->screenRect(), {1270, 0, 10, 10});
}

TEST_F(LayoutTest, ScreenPointsToLocalPointsAndContainment) {
    Screen::setSize(1920, 1080);  // scale 1.5
    RectTransform* r =
        element(canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {40, 20});
    // The pivot is at (150, 150) on the screen; one unit is 1.5 pixels.
    Vec2 local;
    ASSERT_TRUE(
        RectTransformUtility::screenPointToLocalPointInRectangle(*r, {165, 141}, nullptr, local));
    // (165 - 150) / 1.5 = 10 and (141 - 150) / 1.5 = -6.
    EXPECT_NEAR(local.x, 10, 1e-4f);
    EXPECT_NEAR(local.y, -6, 1e-4f);

    // The element covers 60 x 30 pixels, x from 120 to 180 and y from 135 to 165. The points lie a
    // little inside or outside those edges, so no case depends on how an exact edge is treated.
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{150, 150}, true},  {{120.5f, 135.5f}, true}, {{179, 164}, true},
        {{119, 150}, false}, {{181, 150}, false},      {{150, 166}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(RectTransformUtility::rectangleContainsScreenPoint(*r, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
}

TEST_F(LayoutTest, MovingThePivotByLocalOrScreenPosition) {
    Screen::setSize(1920, 1080);
    RectTransform* base =
        element(canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100});
    RectTransform* handle =
        element(base->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    // The handle's anchors sit on its parent's pivot, both in the centre, so the local and the
    // anchored position are the same numbers here.
    handle->setLocalPosition({30, -40});
    EXPECT_EQ(handle->anchoredPosition, Vec2(30, -40));
    EXPECT_EQ(handle->localPosition(), Vec2(30, -40));

    // The pixel offset (30, -30) from the parent's pivot becomes (20, -20) units.
    handle->setScreenPosition({330, 270});  // base pivot at (300, 300), 1.5 px a unit
    EXPECT_NEAR(handle->anchoredPosition.x, 20, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition.y, -20, 1e-4f);
    EXPECT_NEAR(handle->screenPosition().x, 330, 1e-3f);
    EXPECT_NEAR(handle->screenPosition().y, 270, 1e-3f);
}

TEST_F(LayoutTest, TheRootCanvasIsFoundFromAnyElement) {
    RectTransform* panel = element(canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    GameObject* nested = rt.createObject("nested", panel->transform());
    nested->addComponent<RectTransform>();
    nested->addComponent<Canvas>();
    RectTransform* deep = element(nested->transform(), {0, 0}, {0, 0}, {0, 0}, {}, {1, 1});
    // The search goes past the nested canvas to the outermost one, and gives null for an element
    // with no canvas above it.
    EXPECT_EQ(deep->canvas(), canvas);
    EXPECT_FALSE(nested->getComponent<Canvas>()->isRootCanvas());
    EXPECT_TRUE(canvas->isRootCanvas());
    RectTransform* loose = rt.createObject("loose")->addComponent<RectTransform>();
    EXPECT_EQ(loose->canvas(), nullptr);
}

TEST_F(LayoutTest, DrawOrderIsTheHierarchyThenTheCanvasesSortingOrder) {
    Transform* root = canvas->transform();
    GameObject* a = test::makeImage(rt, root, "a", {0, 0}, {10, 10});
    GameObject* a1 = test::makeImage(rt, a->transform(), "a1", {0, 0}, {10, 10});
    GameObject* b = test::makeImage(rt, root, "b", {0, 0}, {10, 10});
    Canvas* popup = test::makeCanvas(rt, "Popup");
    GameObject* p = test::makeImage(rt, popup->transform(), "p", {0, 0}, {10, 10});
    // A lower order than the main canvas moves the popup behind it, although it was created later.
    popup->sortingOrder = -1;
    GameObject* hidden = test::makeImage(rt, root, "hidden", {0, 0}, {10, 10});
    hidden->setActive(false);
    GameObject* faded = test::makeImage(rt, b->transform(), "faded", {0, 0}, {10, 10});
    // The group is on the parent, so the faded image has to pick up its alpha through the
    // hierarchy.
    b->addComponent<CanvasGroup>()->alpha = 0.5f;

    std::vector<GameObject*> order;
    for (auto& item : uiDrawList(rt))
        order.push_back(item.graphic->gameObject());
    EXPECT_EQ(order, (std::vector<GameObject*>{p, a, a1, b, faded}))
        << "back to front: the lower sorting order first, a parent before its children";
    EXPECT_FLOAT_EQ(uiDrawList(rt).back().color.a, 0.5f) << "a group's alpha reaches children";

    // The list is built again by each call, so the new order shows without a tick.
    popup->sortingOrder = 1;
    EXPECT_EQ(uiDrawList(rt).back().graphic->gameObject(), p);
}

}  // namespace

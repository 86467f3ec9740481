/*
 * Works out how canvas units map to the screen. placement() combines the area from pixelRect()
 * with the scale from effectiveScaleFactor(), and eventCamera() decides whether a camera or the
 * whole screen supplies that area. Nothing is cached, so a changed field or screen size shows in
 * the next call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace qv {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.base<Behaviour>();
    t.field("renderMode", &Canvas::renderMode);
    t.field("worldCamera", &Canvas::worldCamera);
    t.field("planeDistance", &Canvas::planeDistance);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("uiScaleMode", &Canvas::uiScaleMode);
    t.field("scaleFactor", &Canvas::scaleFactor);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("screenMatchMode", &Canvas::screenMatchMode);
}

// Also null in camera mode while no worldCamera is set; callers then work in plain screen pixels.
Camera* Canvas::eventCamera() const {
    return renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
}

Vec3 Canvas::worldPoint(Vec2 screenPoint) const {
    Camera* camera = eventCamera();
    if (!camera) return {screenPoint.x, screenPoint.y, 0};
    return camera->screenToWorldPoint({screenPoint.x, screenPoint.y, planeDistance});
}

Rect Canvas::pixelRect() const {
    if (Camera* camera = eventCamera()) return camera->pixelRect();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Screen pixels per canvas unit. Unusable sizes or factors give 1, because placement() divides by
// the result.
float Canvas::effectiveScaleFactor() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    Rect area = pixelRect();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (area.width <= 0 || area.height <= 0) return 1;
    // Blended in log space, so that a screen twice as wide and half as high with match 0.5
    // keeps the scale at 1.
    float logWidth = std::log2(area.width / referenceResolution.x);
    float logHeight = std::log2(area.height / referenceResolution.y);
    // The smaller ratio lets the whole reference area fit: 1600 by 600 against 800 by 600 gives
    // ratios 2 and 1, so the scale is 1.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    float match = mathf::clamp01(matchWidthOrHeight);
    // Match 0 follows the width and 1 the height. Ratios 4 and 1 with match 0.5 have logs 2 and 0,
    // which blend to 1 and give scale 2.
    return std::exp2(mathf::lerp(logWidth, logHeight, match));
}

UiPlacement Canvas::placement() const {
    Rect area = pixelRect();
    float s = effectiveScaleFactor();
    Vec2 size = area.size() / s;
    // The rectangle is in canvas units around the centre: 1600 by 1200 pixels at scale 2 gives
    // -400, -300, 800, 600.
    return {area.center(), {s, s}, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvasOf(const GameObject& go) {
    Canvas* found = nullptr;
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<Canvas>()) found = c;
    return found;
}

UiPlacement Canvas::screenPlacement() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {{w * 0.5f, h * 0.5f}, {1, 1}, {-w * 0.5f, -h * 0.5f, w, h}};
}

}  // namespace qv

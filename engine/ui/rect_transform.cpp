/*
 * Places UI elements by walking up the transform hierarchy: placementOf asks for the parent's
 * placement, which asks for its parent's, until a root canvas or the bare screen ends the
 * recursion, and placeIn then turns each parent placement into the child's on the way back. No
 * result is stored here, so every query repeats the walk and sees the current anchors and scales.
 * The setters work backwards and write only anchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace qv {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

UiPlacement RectTransform::placementOf(const GameObject& go) {
    if (auto* c = go.getComponent<Canvas>(); c && c->isRootCanvas()) return c->placement();
    if (auto* rt = go.getComponent<RectTransform>()) return rt->placeIn(rt->parentPlacement());
    Transform* parent = go.transform()->parent();
    return parent ? placementOf(*parent->gameObject()) : Canvas::screenPlacement();
}

UiPlacement RectTransform::parentPlacement() const {
    Transform* parent = transform()->parent();
    return parent ? placementOf(*parent->gameObject()) : Canvas::screenPlacement();
}

Vec2 RectTransform::anchorReference(const Rect& parentRect) const {
    Vec2 low = parentRect.min() + Vec2::scale(anchorMin, parentRect.size());
    Vec2 high = parentRect.min() + Vec2::scale(anchorMax, parentRect.size());
    return low + Vec2::scale(high - low, pivot);
}

UiPlacement RectTransform::placeIn(const UiPlacement& parent) const {
    const Rect& pr = parent.rect;
    Vec2 stretch = Vec2::scale(anchorMax - anchorMin, pr.size());
    // With anchors 0.25 and 0.75 in a parent 200 wide, stretch is 100, so a sizeDelta of 10 makes
    // the element 110 wide.
    Vec2 size = stretch + sizeDelta;
    Vec3 s = transform()->localScale();
    UiPlacement out;
    out.origin = parent.toScreen(anchorReference(pr) + anchoredPosition);
    out.scale = Vec2::scale(parent.scale, {s.x, s.y});
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return out;
}

UiPlacement RectTransform::placement() const {
    return placementOf(*gameObject());
}

Vec2 RectTransform::localPosition() const {
    return anchorReference(parentPlacement().rect) + anchoredPosition;
}

void RectTransform::setLocalPosition(Vec2 p) {
    // The anchors and pivot are read now, so changing them afterwards moves the element.
    anchoredPosition = p - anchorReference(parentPlacement().rect);
}

void RectTransform::setScreenPosition(Vec2 p) {
    setLocalPosition(parentPlacement().toLocal(p));
}

Canvas* RectTransform::canvas() const {
    return Canvas::rootCanvasOf(*gameObject());
}

}  // namespace qv

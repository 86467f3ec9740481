#pragma once
#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_placement.h"

namespace qv {

class Canvas;
class GameObject;

// The layout of a UI element inside its parent's rectangle.
//
// Every GameObject already has a qv::Transform, so the UI layout lives in this separate
// component instead of replacing it. The Transform still gives the hierarchy, the sibling
// order (draw order), the active state and the local scale (which scales the element and
// its children about its pivot); its position and rotation are not used by the layout.
// Move UI elements through anchoredPosition, setLocalPosition or setScreenPosition.
//
// Parent space: the parent's own rectangle, found on the nearest ancestor with a
// RectTransform, or the root canvas (objects without one in between are passed through).
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // the pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};  // size minus the distance between the anchors

    // The element's rectangle in its own units, around the pivot.
    Rect rect() const { return placement().rect; }
    Rect screenRect() const { return placement().screenRect(); }
    UiPlacement placement() const;

    // The pivot in the parent's local units (relative to the parent's pivot).
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 p);
    // The pivot in screen pixels.
    Vec2 screenPosition() const { return placement().origin; }
    void setScreenPosition(Vec2 p);

    // The root canvas this element is drawn on, or null when it is on none.
    Canvas* canvas() const;

    // Placement of an object's content: its RectTransform's, a root canvas's screen area,
    // or (for other objects) its parent's. Objects on no canvas lie on the whole screen.
    static UiPlacement placementOf(const GameObject& go);
    // The child placement from the parent's one.
    UiPlacement placeIn(const UiPlacement& parent) const;

    static void describe(TypeBuilder<RectTransform>& t);

  private:
    // The anchors' reference point for the pivot, in the parent's local units.
    Vec2 anchorReference(const Rect& parentRect) const;
    UiPlacement parentPlacement() const;
};

}  // namespace qv

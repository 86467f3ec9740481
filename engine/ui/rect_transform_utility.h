#pragma once
#include "engine/math/vec.h"

namespace qv {

class Camera;
class RectTransform;

// Screen points and UI rectangles.
class RectTransformUtility {
  public:
    // The screen point in the rectangle's local units (around its pivot). The camera is the
    // one the point is seen through (normally the one that draws the rectangle's canvas, as
    // in PointerEventData::pressEventCamera; null for overlay canvases). False when its ray
    // through the point never meets the canvas plane.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace qv

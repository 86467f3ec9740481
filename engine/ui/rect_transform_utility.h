#pragma once
#include "engine/math/vec.h"

namespace qv {

class Camera;
class RectTransform;

// Screen points and UI rectangles.
class RectTransformUtility {
  public:
    // The screen point in the rectangle's local units (around its pivot). The camera is the
    // one that draws the rectangle's canvas (null for overlay canvases). False when the
    // point cannot be brought onto the rectangle's plane.
    static bool screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace qv

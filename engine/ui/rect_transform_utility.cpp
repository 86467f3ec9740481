#include "engine/ui/rect_transform_utility.h"

#include "engine/ui/rect_transform.h"

namespace qv {

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint, const Camera*,
                                                              Vec2& localPoint) {
    localPoint = rect.placement().toLocal(screenPoint);
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().contains(local);
}

}  // namespace qv

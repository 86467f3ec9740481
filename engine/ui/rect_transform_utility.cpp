/*
 * Converts a screen point into a rectangle's own units. When both a viewing camera and a canvas
 * camera exist, the point is first cast onto the canvas plane and projected back through the
 * canvas camera; otherwise it is used as it stands. The containment test builds on that
 * conversion.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/ray.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv {

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec2& localPoint) {
    Canvas* canvas = rect.canvas();
    Camera* canvasCamera = canvas ? canvas->eventCamera() : nullptr;
    Vec2 onCanvas = screenPoint;
    if (camera && canvasCamera) {
        // Where the camera's ray through the point meets the canvas plane, as the canvas's
        // own camera sees it (the same point when both cameras are one).
        Ray ray = camera->screenPointToRay({screenPoint.x, screenPoint.y, 0});
        Vec3 normal = canvasCamera->transform()->forward();
        Vec3 planePoint = canvasCamera->transform()->position() + normal * canvas->planeDistance;
        float facing = Vec3::dot(ray.direction, normal);
        // A ray almost parallel to the plane has no usable crossing, and the division below would
        // blow up.
        if (std::fabs(facing) < 1e-6f) return false;
        // If the plane lies 10 units away along the normal and facing is 0.5, the ray travels 20.
        // A negative result means the plane is behind the ray's start, and localPoint is then left
        // unwritten.
        float distance = Vec3::dot(planePoint - ray.origin, normal) / facing;
        if (distance < 0) return false;
        Vec3 seen = canvasCamera->worldToScreenPoint(ray.getPoint(distance));
        onCanvas = {seen.x, seen.y};
    }
    localPoint = rect.placement().toLocal(onCanvas);
    return true;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    if (!screenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().contains(local);
}

}  // namespace qv

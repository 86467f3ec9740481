/*
 * Maps points between world, viewport and screen pixels, builds the view and projection matrices,
 * and tests boxes against the view. A camera joins its runtime's render system on waking, and the
 * static lookups read that system's active list. Every projection rests on the same chain:
 * pixelRect gives aspect, aspect gives widening, and widening gives the shown field of view or
 * half-height. Screen conversions go through viewport points, so the matrices, rays and point
 * mappings agree on what is shown. Nothing is cached, so a changed field or screen size counts at
 * the next call.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"

namespace qv {

void ViewportRect::describe(TypeBuilder<ViewportRect>& t) {
    t.field("x", &ViewportRect::x)
        .field("y", &ViewportRect::y)
        .field("width", &ViewportRect::width)
        .field("height", &ViewportRect::height);
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.base<Behaviour>();
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .field("minAspect", &Camera::minAspect);
}

void Camera::awake() {
    RenderSystem::of(runtime()).addCamera(*this);
}

Camera* Camera::main() {
    // Callable with no runtime current; the answer is then null, as when no camera carries the
    // tag.
    if (!Runtime::hasCurrent()) return nullptr;
    for (Camera* c : RenderSystem::of(Runtime::current()).activeCameras())
        if (c->compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!Runtime::hasCurrent()) return {};
    return RenderSystem::of(Runtime::current()).activeCameras();
}

Rect Camera::pixelRect() const {
    // The rectangle is clipped to the screen, as a camera cannot draw outside it.
    float x0 = mathf::clamp01(rect.x), y0 = mathf::clamp01(rect.y);
    // The far edges come from the unclipped origin, so a rectangle hanging off the screen loses
    // its outer part instead of sliding in: x -0.25 with width 0.5 covers 0 to 0.25.
    float x1 = mathf::clamp01(rect.x + rect.width), y1 = mathf::clamp01(rect.y + rect.height);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rectangle clipped to no height counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::widening() const {
    const float a = aspect();
    // With minAspect 1.6 on a rectangle of aspect 0.8 the result is 2: twice the height at half
    // the aspect shows the same width. A zero aspect would divide by zero, so it leaves the view
    // unwidened.
    return minAspect > 0 && a > 0 && a < minAspect ? minAspect / a : 1.0f;
}

float Camera::shownFieldOfView() const {
    const float k = widening();
    if (k <= 1) return fieldOfView;
    // The view's height grows with the tangent of the half angle, not with the angle, so the
    // tangent is what gets scaled: 60 degrees widened by 2 becomes about 98, not 120.
    return 2 * std::atan(std::tan(fieldOfView * mathf::Deg2Rad * 0.5f) * k) * mathf::Rad2Deg;
}

float Camera::shownOrthographicSize() const {
    return orthographicSize * widening();
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::view(transform()->position(), transform()->rotation());
}

Mat4 Camera::projectionMatrix() const {
    if (!orthographic)
        return Mat4::perspective(shownFieldOfView(), aspect(), nearClipPlane, farClipPlane);
    const float halfH = shownOrthographicSize();
    const float halfW = halfH * aspect();
    return Mat4::orthographic(-halfW, halfW, -halfH, halfH, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 v = worldToCameraMatrix().transformPoint(world);
    // Half the view's height at the point's depth: constant when orthographic, growing with
    // distance in perspective. Behind a perspective camera v.z is negative, so the point comes out
    // mirrored through the centre; callers must check the returned z.
    float halfH = orthographic ? shownOrthographicSize()
                               : std::tan(shownFieldOfView() * mathf::Deg2Rad * 0.5f) * v.z;
    float halfW = halfH * aspect();
    // A point in the camera's own plane has no projection; it maps to the centre.
    float nx = halfW != 0 ? v.x / halfW : 0.0f;
    float ny = halfH != 0 ? v.y / halfH : 0.0f;
    // Maps -1..1 across the view to 0..1; points outside the view fall outside that range and are
    // not clamped.
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    float z = viewport.z;
    // The inverse of worldToViewportPoint, so the half sizes must be worked out the same way. In
    // perspective a z of 0 makes both zero and gives the camera's own position, whatever x and y
    // are.
    float halfH = orthographic ? shownOrthographicSize()
                               : std::tan(shownFieldOfView() * mathf::Deg2Rad * 0.5f) * z;
    float halfW = halfH * aspect();
    Vec3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, z};
    // Only position and rotation are applied, so the object's scale does not stretch the
    // distances.
    return transform()->position() + transform()->rotation() * local;
}

Vec3 Camera::viewportFromScreen(Vec3 screen) const {
    Rect r = pixelRect();
    // A rectangle with no width or height has no fractions to give; that coordinate becomes 0, the
    // left or bottom edge.
    float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.0f;
    float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.0f;
    return {vx, vy, screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint(viewportFromScreen(screen));
}

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    // Joining the same viewport point on the near and far planes serves both projections: the rays
    // spread out in perspective and run parallel when orthographic.
    Vec3 nearPoint = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vec3 farPoint = viewportToWorldPoint({viewport.x, viewport.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    return viewportPointToRay(viewportFromScreen(screen));
}

bool Camera::canSee(const Bounds& bounds) const {
    Mat4 m = projectionMatrix() * worldToCameraMatrix();
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    // With clip = m * p, inside means -w <= x, y, z <= w. Each bound is a sum or difference of the
    // last row and another: x >= -w becomes (r3 + r0)·p >= 0. The planes stay unnormalized, as
    // only the sign is used.
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto plus = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
    auto minus = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
    // Frustum planes from the clip matrix; inside is where a·p + d >= 0.
    const Vec4 planes[6] = {plus(r3, r0),  minus(r3, r0), plus(r3, r1),
                            minus(r3, r1), plus(r3, r2),  minus(r3, r2)};
    for (const Vec4& p : planes) {
        // The box corner farthest along the plane's normal.
        Vec3 corner{bounds.center.x + (p.x >= 0 ? bounds.extents.x : -bounds.extents.x),
                    bounds.center.y + (p.y >= 0 ? bounds.extents.y : -bounds.extents.y),
                    bounds.center.z + (p.z >= 0 ? bounds.extents.z : -bounds.extents.z)};
        // If even the farthest corner is behind one plane, the whole box is. Passing all six shows
        // only that no single plane excludes it, so a large box near a frustum corner can pass
        // while outside.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace qv

#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"

namespace qv {

// The part of the screen a camera draws into, as fractions of the screen.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    static void describe(TypeBuilder<ViewportRect>& t);
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world. Looks along its transform's forward axis (+z), y up. Viewport points
// run from (0, 0) at the bottom left to (1, 1) at the top right of the camera's rectangle;
// screen points are pixels from the bottom left of the screen. The z of both is the distance
// in world units in front of the camera.
class Camera : public Behaviour {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;  // cameras are drawn in increasing depth
    ViewportRect rect;
    // On a rectangle narrower than this aspect (width over height) the view widens to show as
    // much across as it would at this aspect, so a phone held upright still sees the whole
    // fight; 0 keeps the vertical view whatever the shape.
    float minAspect = 0;

    // The first active, enabled camera tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every active, enabled camera, in the order they woke.
    static std::vector<Camera*> allCameras();

    // The rectangle in screen pixels and its aspect ratio (width over height).
    Rect pixelRect() const;
    float aspect() const;
    // The vertical field of view and the orthographic half-height shown, after minAspect.
    float shownFieldOfView() const;
    float shownOrthographicSize() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Rays start on the near plane and run away from the camera through the point.
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;

    // Whether any part of the box lies inside the view frustum.
    bool canSee(const Bounds& bounds) const;

    void awake() override;
    static void describe(TypeBuilder<Camera>& t);

  private:
    Vec3 viewportFromScreen(Vec3 screen) const;
    // How many times taller the view is than fieldOfView or orthographicSize say (1 or more).
    float widening() const;
};

}  // namespace qv

#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_placement.h"

namespace qv {

class Camera;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize follows a screen of another shape: by matchWidthOrHeight, or
// Expand: as large as keeps the whole reference layout on the screen (a tall phone or a 4:3
// tablet then shows more room instead of cutting the layout off).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a UI tree: it covers the screen and sets how many pixels one UI unit takes.
// The scaler settings live here too (one component instead of a canvas and a scaler).
// Only a root canvas (one with no canvas above it) places its tree; a nested canvas is laid
// out like any other element and only groups its children.
//
// An overlay canvas is drawn over everything. A camera-space canvas covers its camera's
// rectangle on a plane planeDistance in front of the camera, so scene objects nearer than
// that plane are drawn over it; without a camera it behaves as an overlay.
class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    // Canvases are drawn camera-space ones first, then by ascending order; equal orders in
    // creation order.
    int sortingOrder = 0;

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    // ScaleWithScreenSize: the layout is authored for this resolution; the scale follows
    // the screen's width (match 0), its height (match 1) or a blend in between.
    Vec2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;

    // The camera that draws a camera-space canvas; null when it is drawn as an overlay.
    Camera* eventCamera() const;
    // The point of the canvas plane under a screen point: on the camera's plane, or
    // (x, y, 0) for an overlay.
    Vec3 worldPoint(Vec2 screenPoint) const;

    // Pixels per UI unit.
    float effectiveScaleFactor() const;
    // The screen area the canvas covers, in pixels.
    Rect pixelRect() const;
    // Placement of the canvas itself: the covered area, pivot in the centre.
    UiPlacement placement() const;

    bool isRootCanvas() const;
    // The topmost canvas above (or on) an object, or null.
    static Canvas* rootCanvasOf(const GameObject& go);
    // The whole screen at one pixel per unit: where objects on no canvas lie.
    static UiPlacement screenPlacement();

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace qv

#pragma once
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {

class Camera;
class GameObject;

// One pointer (the mouse, or one finger) as the event system follows it from press to
// release. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    // Touches: the finger id; the mouse's left button: kMouseLeft.
    static constexpr int kMouseLeft = -1;

    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  // since the previous event of this pointer
    Vec2 pressPosition;
    // The widget under the pointer now (the topmost one that catches touches).
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press (its down handler), the one receiving drags.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The camera that draws the canvas of the widget hit by the press (null for overlays):
    // the one to pass to RectTransformUtility for this pointer.
    Ref<Camera> pressEventCamera;
    // Dragging starts once the pointer has moved the event system's drag threshold.
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace qv

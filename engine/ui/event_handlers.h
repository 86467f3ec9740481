#pragma once
#include "engine/ui/pointer_event_data.h"

namespace qv {

// Pointer callbacks a component may implement. The event system delivers them to the
// widget under the pointer or to the nearest of its parents that implements them, and only
// to components that are active and enabled.

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

// Sent when the pointer is released over the same object that took the press.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

// Sent to the object under the press, each frame the pointer moves while dragging.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
    // Whether onDrag reads the pointer's current raycast. A handler that does not spares the
    // UI a hit test on every frame of its drag (a stick held down for a whole fight).
    virtual bool readsDragRaycast() const { return true; }
};

}  // namespace qv

#pragma once
#include <map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_event_data.h"

namespace qv {

class GameObject;
class Input;

// Routes the pointers to the UI and keeps the selected object. Without an active, enabled
// event system in the scene the UI receives no pointer events.
//
// Each pointer (the mouse's left button, and each finger separately) hits the topmost
// widget under it that catches touches. The press goes to the nearest object (the widget or
// a parent) with a pointer-down handler; drags go to the nearest one with a drag handler;
// the release goes to the object that took the press, and a click follows when the pointer
// is released over the object that would take the click.
//
// A hit test walks the UI from the top down until a widget takes the point, and a held pointer
// is hit-tested only when it moves with a drag to deliver to a handler that reads the hit, and
// when it comes up.
class EventSystem : public Behaviour {
  public:
    // The pointer must move this many pixels from the press before drags are sent.
    int pixelDragThreshold = 10;

    // The first enabled event system, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* go) { selected_ = go; }

    // Topmost active widget under a screen point that catches touches, or null.
    GameObject* raycast(Vec2 screenPoint) const;

    // Scripted input (the headless runner's taps and drags): a finger pressed at the centre
    // of the widget's rectangle, through the platform input and the normal routing, so a
    // widget covered by another is not hit. A tap lifts on the next frame; a drag moves to
    // `to` on the next frame and lifts there. False when the object is not an active UI
    // element.
    bool tap(const GameObject& widget);
    bool drag(const GameObject& widget, Vec2 to);

    // A pointer being held now, or null. Its current raycast is kept up to date while it
    // drags a handler that reads it, and when it is released.
    const PointerEventData* pointer(int pointerId) const;
    // Gives a held pointer whose press landed on nothing to `widget`, as if pressed on it: a
    // control that floats to the finger after the press then follows it. False when the
    // pointer is not held, already went to a widget, or `widget` takes no press nor drag.
    bool handOver(int pointerId, GameObject& widget);

    // One frame of routing from the latched input (called by the UI system).
    void process(const Input& input);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<EventSystem>& t);

  private:
    void press(int pointerId, Vec2 position);
    // Routes a press to `hit` or the nearest parent that takes it (its down handler).
    void pressOn(PointerEventData& data, GameObject* hit);
    void move(PointerEventData& data, Vec2 position);
    void release(int pointerId, Vec2 position);
    // Clears the selection when a press lands outside the selected object.
    void deselectIfSelectionChanged(GameObject* hit);
    bool widgetCentre(const GameObject& widget, Vec2& centre) const;
    // Calls the handler on the object's components; false when none has it.
    template <class Handler, class Call>
    bool execute(GameObject* go, Call call);

    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
};

}  // namespace qv

/*
 * Turns the frame's latched touches and left mouse button into handler calls on UI objects. A
 * press opens an entry in pointers_, keyed by finger id or the mouse constant; moves update it and
 * the release erases it. The objects chosen at the press stay the targets for drag and release,
 * wherever the pointer goes. Scripted taps and drags take the same path, because they only feed
 * Input and wait for its next frames.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace qv {

namespace {

// In the order they were enabled, which decides the one current() returns.
ClassWide<std::vector<Ref<EventSystem>>> enabledSystems;

// The object's active, enabled components that implement the handler.
template <class Handler>
std::vector<Ref<Component>> handlersOn(const GameObject& go) {
    // Gathered as refs before anything is called, so a callback may change the object's
    // components; execute() checks each ref again before using it.
    std::vector<Ref<Component>> out;
    for (auto& c : go.components())
        if (componentCast<Handler>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

// The object itself or its nearest parent that has the handler.
template <class Handler>
GameObject* handlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (!handlersOn<Handler>(*t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

}  // namespace

void EventSystem::describe(TypeBuilder<EventSystem>& t) {
    t.base<Behaviour>();
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
    for (auto& es : enabledSystems.get())
        if (es) return es.get();
    return nullptr;
}

void EventSystem::onEnable() {
    UiSystem::of(runtime());
    enabledSystems->push_back(Ref<EventSystem>(this));
}

void EventSystem::onDisable() {
    // Null refs are swept out along with this one.
    std::erase_if(enabledSystems.get(),
                  [this](const Ref<EventSystem>& r) { return !r || r == this; });
}

template <class Handler, class Call>
bool EventSystem::execute(GameObject* go, Call call) {
    if (!go) return false;
    auto handlers = handlersOn<Handler>(*go);
    for (auto& h : handlers)
        if (Component* c = h.get()) call(*componentCast<Handler>(c));
    // Tells whether handlers were found. In pressOn() this ends the climb at the first object with
    // a down handler, whatever the handler did.
    return !handlers.empty();
}

GameObject* EventSystem::raycast(Vec2 screenPoint) const {
    Graphic* hit = uiHitTest(runtime(), screenPoint);
    return hit ? hit->gameObject() : nullptr;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::process(const Input& input) {
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger with no entry, such as one already down when this system was enabled,
                // is ignored until it is pressed again.
                if (auto it = pointers_.find(t.fingerId); it != pointers_.end())
                    move(it->second, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                release(t.fingerId, t.position);
                break;
        }
    }
    constexpr int mouse = PointerEventData::kMouseLeft;
    Vec2 at = input.mousePosition();
    // Tested before the held state, because the button also counts as held on the frame it goes
    // down.
    if (input.getMouseButtonDown(0)) {
        press(mouse, at);
    } else if (input.getMouseButton(0)) {
        if (auto it = pointers_.find(mouse); it != pointers_.end()) move(it->second, at);
    } else if (input.getMouseButtonUp(0)) {
        release(mouse, at);
    }
}

void EventSystem::deselectIfSelectionChanged(GameObject* hit) {
    // The search climbs from the hit, so pressing a child of the selected widget keeps the
    // selection. A press on nothing finds null and clears it.
    if (handlerObject<Selectable>(hit) != selected_.get()) selected_ = nullptr;
}

void EventSystem::press(int pointerId, Vec2 position) {
    PointerEventData& d = pointers_[pointerId] = PointerEventData{};
    d.pointerId = pointerId;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    Ref<GameObject> hit(raycast(position));
    d.pointerCurrentRaycast = hit;
    // Comes before the down handlers, so a selection they make is not cleared by the same press.
    deselectIfSelectionChanged(hit.get());
    pressOn(d, hit.get());
}

// Press and drag targets are looked up separately: a button inside a draggable panel can take the
// press while the panel takes the drag. The down handlers run before any of these fields is filled
// in.
void EventSystem::pressOn(PointerEventData& d, GameObject* hit) {
    GameObject* pressed = nullptr;
    for (Transform* t = hit ? hit->transform() : nullptr; t && !pressed; t = t->parent())
        if (execute<IPointerDownHandler>(t->gameObject(),
                                         [&](IPointerDownHandler& h) { h.onPointerDown(d); }))
            pressed = t->gameObject();
    // Without a down handler the click handler takes the press, so clicks still work.
    if (!pressed) pressed = handlerObject<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.pointerDrag = handlerObject<IDragHandler>(hit);
    if (Canvas* canvas = hit ? Canvas::rootCanvasOf(*hit) : nullptr)
        d.pressEventCamera = canvas->eventCamera();
}

bool EventSystem::handOver(int pointerId, GameObject& widget) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    PointerEventData& d = it->second;
    // Even a hit that took neither press nor drag counts as landing on something, so such a
    // pointer is refused.
    if (d.pointerPress || d.pointerDrag || d.pointerCurrentRaycast) return false;
    // The entry keeps its original pressPosition, so the drag threshold is still measured from
    // where the finger came down.
    pressOn(d, &widget);
    return d.pointerPress || d.pointerDrag;
}

void EventSystem::move(PointerEventData& d, Vec2 position) {
    // Measured from the last position, not from the press. With a threshold of 10, moves of 6 and
    // then 5 pixels to the right start the drag on the second, and the first onDrag gets a delta
    // of 5.
    d.delta = position - d.position;
    d.position = position;
    // Squared lengths are compared: at 10 pixels, an offset of (6, 8) gives 100 and starts the
    // drag, (6, 7) gives 85 and does not. Once set, dragging stays on even if the pointer comes
    // back.
    float threshold = static_cast<float>(pixelDragThreshold);
    if (!d.dragging && d.pointerDrag &&
        (position - d.pressPosition).sqrMagnitude() >= threshold * threshold)
        d.dragging = true;
    // A finger held still, or moving with nothing to drag, needs no hit test until it lifts.
    if (!d.dragging || d.delta == Vec2{} || !d.pointerDrag) return;
    bool wanted = false;
    for (auto& h : handlersOn<IDragHandler>(*d.pointerDrag))
        if (Component* c = h.get())
            wanted = wanted || componentCast<IDragHandler>(c)->readsDragRaycast();
    // One handler that reads the hit is enough, and the test runs before the calls so that they
    // all see the new result.
    if (wanted) d.pointerCurrentRaycast = raycast(position);
    execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(int pointerId, Vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& d = it->second;
    // Delivers the last stretch of a drag before the up call.
    move(d, position);
    d.pointerCurrentRaycast = raycast(position);
    execute<IPointerUpHandler>(d.pointerPress.get(),
                               [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* clickTarget = handlerObject<IPointerClickHandler>(d.pointerCurrentRaycast.get());
    // Dragging alone does not prevent the click; a handler can do so by clearing eligibleForClick.
    // If a child took the press and only its parent handles clicks, the two differ and no click is
    // sent.
    if (d.eligibleForClick && clickTarget && d.pointerPress == clickTarget)
        execute<IPointerClickHandler>(clickTarget,
                                      [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    // Erased last, so pointer() still finds the entry during the up and click calls.
    pointers_.erase(pointerId);
}

bool EventSystem::widgetCentre(const GameObject& widget, Vec2& centre) const {
    auto* rt = widget.getComponent<RectTransform>();
    if (!rt || !widget.activeInHierarchy()) return false;
    centre = rt->screenRect().center();
    return true;
}

bool EventSystem::tap(const GameObject& widget) {
    Vec2 at;
    if (!widgetCentre(widget, at)) return false;
    Input& input = Input::of(runtime());
    int finger = input.unusedFingerId();
    // Both events are fed at once, but Input holds the lift back while the touch is in its Began
    // frame.
    input.touchDown(finger, at);
    input.touchUp(finger, at);
    return true;
}

bool EventSystem::drag(const GameObject& widget, Vec2 to) {
    Vec2 at;
    if (!widgetCentre(widget, at)) return false;
    Input& input = Input::of(runtime());
    int finger = input.unusedFingerId();
    input.touchDown(finger, at);
    // The move and the lift are latched together on the second frame, so process() sees only Ended
    // and release() delivers the whole way as one onDrag, provided it reaches the threshold.
    input.touchMove(finger, to);
    input.touchUp(finger, to);
    return true;
}

}  // namespace qv

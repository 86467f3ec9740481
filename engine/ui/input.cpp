/*
 * Queues events as they are fed and turns them into the state that game code reads, once per
 * frame. feed() labels each event with a subject; frameStart() clears the previous frame's edges
 * and applies the queue in order. An event that would hide an edge is refused and stays queued,
 * along with the later ones of its subject, while other subjects carry on. Axes are smoothed last,
 * from the values just latched.
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <set>

#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace qv {

Input& Input::of(Runtime& rt) {
    if (auto* s = rt.system<Input>()) return *s;
    return rt.addSystem<Input>(rt);
}

// ---- feeding ---------------------------------------------------------------------------

void Input::feed(Event e) {
    // Called while e is still whole; its contents are moved into the queue below.
    if (listener_) listener_(e);
    std::string subject;
    switch (e.kind) {
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            subject = "touch " + std::to_string(e.number);
            break;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            subject = "key " + e.name;
            break;
        case EventKind::MouseMove:
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            // Moves and all buttons share one subject, so a move fed after a waiting click cannot
            // overtake it. Fingers and keys each have their own and do not hold each other up.
            subject = "mouse";
            break;
        case EventKind::Axis:
            subject = "axis " + e.name;
            break;
    }
    pending_.push_back({std::move(e), std::move(subject)});
}

void Input::setFeedListener(std::function<void(const Event&)> listener) {
    listener_ = std::move(listener);
}

void Input::touchDown(int fingerId, Vec2 position) {
    feed({EventKind::TouchDown, {}, fingerId, position});
}

void Input::touchMove(int fingerId, Vec2 position) {
    feed({EventKind::TouchMove, {}, fingerId, position});
}

void Input::touchUp(int fingerId, Vec2 position, bool canceled) {
    feed({canceled ? EventKind::TouchCancel : EventKind::TouchUp, {}, fingerId, position});
}

void Input::mouseMove(Vec2 position) {
    feed({EventKind::MouseMove, {}, 0, position});
}

void Input::mouseButton(int button, bool down) {
    // Carries no position: a click happens at the last latched mouse position, so the move to that
    // place must be fed first.
    feed({down ? EventKind::MouseDown : EventKind::MouseUp, {}, button});
}

void Input::key(std::string_view name, bool down) {
    feed({down ? EventKind::KeyDown : EventKind::KeyUp, std::string(name)});
}

void Input::setAxis(std::string_view name, float value, bool digital) {
    feed({EventKind::Axis, std::string(name), 0, {}, value, digital});
}

int Input::unusedFingerId() const {
    std::set<int> used;
    for (auto& t : touches_)
        used.insert(t.fingerId);
    // Counting queued presses gives two taps fed before the same frame different fingers. With 0
    // and 2 in use, the answer is 1.
    for (auto& p : pending_)
        if (p.event.kind == EventKind::TouchDown) used.insert(p.event.number);
    int id = 0;
    while (used.count(id))
        ++id;
    return id;
}

// ---- latching --------------------------------------------------------------------------

void Input::Switches::newFrame() {
    // The held set stays, since a key remains down until its release is applied.
    down.clear();
    up.clear();
}

// Down, up, down of one key fed together are seen as a press on the first frame, a release on the
// second and a press on the third. A repeated press or a release of something not held returns
// true, so it is used up without making an edge.
bool Input::Switches::apply(const std::string& name, bool press) {
    if (press) {
        if (held.count(name)) return true;  // auto-repeat
        if (up.count(name)) return false;   // released this frame: press next frame
        held.insert(name);
        down.insert(name);
    } else {
        if (!held.count(name)) return true;
        if (down.count(name)) return false;  // pressed this frame: release next frame
        held.erase(name);
        up.insert(name);
    }
    return true;
}

Touch* Input::findTouch(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::applyTouch(const Event& e) {
    Touch* t = findTouch(e.number);
    // An ended touch stays listed until the next frameStart(), so its finger can still be found
    // here.
    bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    if (e.kind == EventKind::TouchDown) {
        if (ended) return false;  // the same finger again: next frame
        if (!t) {
            touches_.push_back({e.number, e.position, {}, TouchPhase::Began});
            return true;
        }
        // Already down (a lost release): take it as a move.
    }
    // A move or lift for a finger that is not down has nothing to change and is dropped.
    if (!t || ended) return true;
    if (t->phase == TouchPhase::Began) return false;  // the press is seen first, alone
    // Several moves in one frame add up: from (0, 0) through (3, 0) to (5, 0) gives a delta of (5,
    // 0).
    t->deltaPosition += e.position - t->position;
    if (!(e.position == t->position)) t->phase = TouchPhase::Moved;
    t->position = e.position;
    // Set after the movement, so a lift at a new place reads as Ended and still carries its delta.
    if (e.kind == EventKind::TouchUp) t->phase = TouchPhase::Ended;
    if (e.kind == EventKind::TouchCancel) t->phase = TouchPhase::Canceled;
    return true;
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::TouchDown:
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            return applyTouch(e);
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return keys_.apply(e.name, e.kind == EventKind::KeyDown);
        case EventKind::MouseMove:
            // Keeps the position at which the button changed readable for that whole frame.
            if (mouseButtonChanged_) return false;
            mousePosition_ = e.position;
            return true;
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            if (!mouse_.apply(std::to_string(e.number), e.kind == EventKind::MouseDown))
                return false;
            mouseButtonChanged_ = true;
            return true;
        case EventKind::Axis: {
            // The first event creates the axis. Axis events never wait, so the last value fed
            // before a frame wins.
            Axis& a = axes_[e.name];
            a.raw = e.value;
            a.digital = e.digital;
            return true;
        }
    }
    return true;
}

void Input::smoothAxes(float dt) {
    for (auto& [name, a] : axes_) {
        if (!a.digital) {
            a.smoothed = a.raw;
            continue;
        }
        // Reversing direction starts again from zero instead of gliding through it.
        if (a.raw * a.smoothed < 0) a.smoothed = 0;
        // At 3 units a second a frame of 0.1 s moves 0.3. Going from 0.5 towards -1, the value is
        // first reset to 0 and ends the frame at -0.3; towards 0 the product is not negative, so
        // it glides down to 0.2.
        a.smoothed = mathf::moveTowards(a.smoothed, a.raw, kAxisSensitivity * dt);
    }
}

void Input::frameStart() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        // Must come before the queue is applied: a touch still in Began would refuse its waiting
        // move or lift again.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Clearing the edges likewise lets the changes held back last frame go through.
    keys_.newFrame();
    mouse_.newFrame();
    mouseButtonChanged_ = false;

    std::vector<PendingEvent> later;
    std::set<std::string> waiting;
    for (auto& p : pending_) {
        // The waiting check comes first, so an event behind a refused one is not even tried and
        // the subject's order holds.
        if (waiting.count(p.subject) || !apply(p.event)) {
            // Copied into the set before p is moved away on the next step.
            waiting.insert(p.subject);
            later.push_back(std::move(p));
        }
    }
    pending_ = std::move(later);
    smoothAxes(rt_.time().unscaledDeltaTime);
}

// ---- reading ---------------------------------------------------------------------------

bool Input::getKey(std::string_view name) const {
    // True from the frame of the press, together with getKeyDown(), and already false on the frame
    // of getKeyUp().
    return keys_.held.count(name) > 0;
}
bool Input::getKeyDown(std::string_view name) const {
    return keys_.down.count(name) > 0;
}
bool Input::getKeyUp(std::string_view name) const {
    return keys_.up.count(name) > 0;
}

float Input::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    // An axis that was never fed reads as 0 and is not created by asking.
    return it == axes_.end() ? 0.0f : it->second.smoothed;
}

float Input::getAxisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

bool Input::getMouseButton(int button) const {
    // Buttons are stored under their number as text, the same form apply() uses.
    return mouse_.held.count(std::to_string(button)) > 0;
}
bool Input::getMouseButtonDown(int button) const {
    return mouse_.down.count(std::to_string(button)) > 0;
}
bool Input::getMouseButtonUp(int button) const {
    return mouse_.up.count(std::to_string(button)) > 0;
}

}  // namespace qv

#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace qv {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels, origin bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// The platform's touches, mouse, keys and axes. The front end (or the headless runner, or a
// test) feeds events between frames; they are latched when the frame starts, so game code
// sees one consistent state for the whole frame. A press and a release of the same finger,
// key or button fed between the same two frames are seen on two frames, so no edge is lost.
class Input : public System {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Input;
    explicit Input(Runtime& rt) : rt_(rt) {}
    static Input& of(Runtime& rt);

    // Feeding, between frames.
    void touchDown(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchUp(int fingerId, Vec2 position, bool canceled = false);
    void mouseMove(Vec2 position);
    // Buttons: 0 left, 1 right, 2 middle.
    void mouseButton(int button, bool down);
    // Keys by name: "a", "space", "left", "joystick button 0", ...
    void key(std::string_view name, bool down);
    // Axes by name ("Horizontal", "Vertical", "Joypad Left-Right", ...). Digital axes are
    // driven by keys (-1, 0, 1) and are smoothed by getAxis; analog ones pass through.
    void setAxis(std::string_view name, float value, bool digital = false);
    // The smallest finger id not on the screen and not waiting to be latched.
    int unusedFingerId() const;

    // One fed event, as the feeding calls above make it: what a recorder keeps and a replay
    // feeds back.
    enum class EventKind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Axis
    };
    struct Event {
        EventKind kind = EventKind::TouchDown;
        std::string name;  // key or axis
        int number = 0;    // finger or mouse button
        Vec2 position;
        float value = 0;
        bool digital = false;
    };
    void feed(Event e);
    // Hears every event fed from now on (null: nobody), before it waits for its frame.
    void setFeedListener(std::function<void(const Event&)> listener);

    // Reading, in the frame.
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began; a finger that lifted stays listed for that frame.
    const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    void frameStart() override;

    // Smoothed axes move this many units a second towards their raw value.
    static constexpr float kAxisSensitivity = 3.0f;

  private:
    struct PendingEvent {
        Event event;
        std::string subject;  // what must keep its order: one finger, one key, the mouse
    };
    struct Axis {
        float raw = 0;
        float smoothed = 0;
        bool digital = false;
    };
    // Keys or mouse buttons: held now, pressed this frame, released this frame.
    struct Switches {
        std::set<std::string, std::less<>> held, down, up;
        void newFrame();
        // False when the change must wait for the next frame.
        bool apply(const std::string& name, bool press);
    };

    // False when the event must wait for the next frame.
    bool apply(const Event& e);
    bool applyTouch(const Event& e);
    Touch* findTouch(int fingerId);
    void smoothAxes(float dt);

    Runtime& rt_;
    std::vector<PendingEvent> pending_;
    std::function<void(const Event&)> listener_;
    std::vector<Touch> touches_;
    Switches keys_, mouse_;
    Vec2 mousePosition_;
    bool mouseButtonChanged_ = false;  // this frame: later moves wait, as for a finger
    std::map<std::string, Axis, std::less<>> axes_;
};

}  // namespace qv

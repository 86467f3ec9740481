#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/desktop/key_map.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace qv {
class GameObject;
class Runtime;
}  // namespace qv

namespace app {

// Presses the on-screen controls for keys and game-pad buttons as a finger would, so the game
// keeps its touch-screen logic: a bound action holds a finger on the button authored with it
// (a UIButton whose actionDown or actionUp names it) while one of its keys is down; the
// joystick directions (and the pad's stick) hold a finger on the UIJoystick pushed towards
// them; "Pause" holds one on the pause button (the image drawing the "pause" sprite), or when
// none shows on the resume, back or close button of the panel on screen. "Next Button" (Tab)
// selects the next button a finger could reach and "Tap" then presses it; with none chosen,
// "Tap" taps a button filling the screen (tap to play) or the middle of a screen without
// buttons, and otherwise only chooses the largest. A control that is not on screen is left alone.
class ControlPresser {
  public:
    explicit ControlPresser(const KeyMap& keys) : keys_(keys) {}

    // A key or pad button went down or up; true when it is bound to an action.
    bool key(qv::Runtime& rt, std::string_view name, bool down);
    // The pad's analog stick, each axis -1..1 (y up); small values count as centred.
    void stick(qv::Runtime& rt, qv::Vec2 value);

    // The button last chosen with "Next Button" (null once it is gone). A click selects the
    // clicked button too, but only a chosen one is ringed on screen.
    qv::GameObject* chosenButton() const { return chosen_.get(); }

    static constexpr float kStickDeadZone = 0.25f;

  private:
    struct Finger {
        int id = -1;
        qv::Vec2 at;
    };
    void press(qv::Runtime& rt, const std::string& action);
    void release(qv::Runtime& rt, const std::string& action);
    void focusNext(qv::Runtime& rt);
    void chooseFirst(qv::Runtime& rt);
    // Moves, presses or lifts the joystick finger for the current direction.
    void steer(qv::Runtime& rt);

    const KeyMap& keys_;
    // Per action, the keys holding it down.
    std::map<std::string, std::set<std::string>> heldKeys_;
    std::map<std::string, Finger> fingers_;
    qv::Vec2 analog_;
    Finger stickFinger_;
    qv::Ref<qv::GameObject> chosen_;
};

}  // namespace app

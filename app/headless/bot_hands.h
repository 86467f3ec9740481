#pragma once
#include <set>
#include <string>

#include "engine/core/object.h"

namespace qv {
class GameObject;
class Runtime;
}  // namespace qv

namespace game {
class UIJoystick;
}  // namespace game

namespace app {

// The input a person gives a level, and nothing else: one finger on the on-screen stick, taps
// and holds on the action buttons (as the buttons report them), and taps on HUD widgets.
class BotHands {
  public:
    explicit BotHands(qv::Runtime& rt) : rt_(rt) {}

    // Call once at the start of every frame.
    void nextFrame() { ++frame_; }
    // Keeps the finger on the stick at (x, y), in units of its radius; (0, 0) lifts it. A
    // resting finger still trembles a little, so the stick keeps reporting where it points
    // (a direction given while the fighter was busy is not lost).
    void stick(float x, float y);
    bool stickHeld() const { return stickX_ != 0 || stickY_ != 0; }
    // A tap on the button of `action`.
    void press(const std::string& action);
    // Keeps the button of `action` held down, or lets it go.
    void hold(const std::string& action, bool down);
    bool holding(const std::string& action) const { return held_.count(action) != 0; }
    // A tap on a HUD widget; false when nothing there takes it.
    bool tap(const qv::GameObject& widget);

  private:
    // A finger reaches only buttons on screen and switched on (not a power cooling down);
    // with no on-screen buttons at all (keys or a pad) every action can be given.
    bool canPress(const std::string& action) const;
    // Whether a stick is on screen for the finger to push.
    bool stickOnScreen();
    // Gives one script step; false (and logged) when it could not be given.
    bool give(const char* key, const std::string& action, const char* state);

    qv::Runtime& rt_;
    int frame_ = 0;
    float stickX_ = 0, stickY_ = 0;
    std::set<std::string> held_;
    qv::Ref<game::UIJoystick> stick_;
};

}  // namespace app

/*
 * Turns player input into class-wide direction and button events. The on-screen controls call the
 * two touch methods directly; update polls keys or a pad if inputType selects them, which start
 * overrides with the touch screen. defendKeyDown is kept beside the events for code that polls it.
 */
#include "game/player/InputManager.h"

#include "engine/core/runtime.h"
#include "engine/ui/input.h"

namespace game {

void InputManager::describe(qv::TypeBuilder<InputManager>& t) {
    t.base<qv::Behaviour>();
    t.field("inputType", &InputManager::inputType);
    t.field("keyBoardControls", &InputManager::keyBoardControls);
    t.field("joypadControls", &InputManager::joypadControls);
    t.field("doubleTapSpeed", &InputManager::doubleTapSpeed);
    t.field("lastInputTime", &InputManager::lastInputTime);
    t.field("lastInputAction", &InputManager::lastInputAction);
    t.field("doubleTapTime", &InputManager::doubleTapTime);
}

void InputManager::DirectionEvent(qv::Vec2 dir, bool doubleTapActive) {
    if (!onDirectionInputEvent.empty()) onDirectionInputEvent.invoke(dir, doubleTapActive);
}

// Listeners run before the flag changes, so during the event they still read the previous Defend
// state.
void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    onInputEvent.invoke(action, buttonState);
    if (action == "Defend") defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

// A slight push counts as much as a full one: (0.3, 0.4) has length 0.5 and is sent as (0.6, 0.8).
void InputManager::OnTouchScreenJoystickEvent(qv::Vec2 joystickDir) {
    DirectionEvent(joystickDir.normalized(), false);
}

void InputManager::start() {
    // The game is played on the touch screen; the desktop front end presses the on-screen
    // controls for keys and pads, so the scene's choice is overridden here.
    inputType = INPUTTYPE::TOUCHSCREEN;
}

void InputManager::update() {
    if (inputType == INPUTTYPE::KEYBOARD) keyboardInput();
    if (inputType == INPUTTYPE::JOYPAD) joypadInput();
}

void InputManager::keyboardInput() {
    // With no button listener the whole poll is skipped, direction event and Defend flag included.
    if (onInputEvent.empty()) return;
    const qv::Input& in = qv::Input::of(runtime());
    float x = 0, y = 0;
    bool doubleTap = false;
    for (const InputControl& c : keyBoardControls) {
        if (in.getKeyDown(c.key)) {
            // Also records the press for the next comparison, so it must run once per key press.
            doubleTap = detectDoubleTap(c.Action);
            onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
        }
        if (in.getKeyUp(c.key)) onInputEvent.invoke(c.Action, BUTTONSTATE::RELEASE);
        if (in.getKey(c.key)) {
            // The later binding in the list wins when opposite keys are held. Up and Right
            // together give (1, 1), which is not scaled to length 1.
            if (c.Action == "Left") x = -1;
            if (c.Action == "Right") x = 1;
            if (c.Action == "Up") y = 1;
            if (c.Action == "Down") y = -1;
        }
        if (c.Action == "Defend") defendKeyDown = in.getKey(c.key);
    }
    // Sent with (0, 0) too, which is how listeners learn that the keys were let go.
    DirectionEvent({x, y}, doubleTap);
}

void InputManager::joypadInput() {
    if (onInputEvent.empty()) return;
    const qv::Input& in = qv::Input::of(runtime());
    for (const InputControl& c : joypadControls) {
        if (in.getKeyDown(c.key)) onInputEvent.invoke(c.Action, BUTTONSTATE::PRESS);
        if (c.Action == "Defend") defendKeyDown = in.getKey(c.key);
    }
    qv::Vec2 stick{in.getAxis("Joypad Left-Right"), in.getAxis("Joypad Up-Down")};
    DirectionEvent(stick.normalized(), false);
}

// With doubleTapSpeed 0.3, Right at 10.0 s and again at 10.2 s is a double tap; at 10.4 s it is
// not. The press is stored after the test, so a quick third tap counts as double again.
bool InputManager::detectDoubleTap(const std::string& action) {
    float now = static_cast<float>(runtime().time().time);
    bool doubleTap = now - lastInputTime < doubleTapSpeed && action == lastInputAction;
    lastInputAction = action;
    lastInputTime = now;
    return doubleTap;
}

}  // namespace game

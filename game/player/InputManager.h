#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "game/model/BUTTONSTATE.h"
#include "game/model/INPUTTYPE.h"
#include "game/player/InputControl.h"

namespace game {

// The level's input component: every player input reaches the game as its class-wide
// direction and button events. The on-screen joystick and buttons feed it; the keyboard
// and game-pad paths read engine/ui's Input state when `inputType` selects them.
class InputManager : public qv::Behaviour {
  public:
    using DirectionInputEventHandler = std::function<void(qv::Vec2 dir, bool doubleTapActive)>;
    using InputEventHandler =
        std::function<void(const std::string& action, BUTTONSTATE buttonState)>;

    // Subscribers (movement, combat) subscribe in onEnable and unsubscribe in onDisable.
    static inline qv::ClassEvent<qv::Vec2, bool> onDirectionInputEvent;
    static inline qv::ClassEvent<const std::string&, BUTTONSTATE> onInputEvent;
    // True while "Defend" is held; survives scene changes.
    static inline qv::ClassWide<bool> defendKeyDown{false};

    INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;
    std::vector<InputControl> keyBoardControls;
    std::vector<InputControl> joypadControls;
    float doubleTapSpeed = 0.3f;
    float lastInputTime = 0;
    std::string lastInputAction;
    float doubleTapTime = 0;

    // Raises the direction event when anybody listens.
    static void DirectionEvent(qv::Vec2 dir, bool doubleTapActive);
    // The on-screen buttons' path: raises the button event and tracks "Defend".
    void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
    // The on-screen joystick's path: the direction scaled to length 1 (zero stays zero).
    void OnTouchScreenJoystickEvent(qv::Vec2 joystickDir);

    void start() override;
    void update() override;

    static void describe(qv::TypeBuilder<InputManager>& t);

  private:
    void keyboardInput();
    void joypadInput();
    // True when `action` repeats the last pressed action within doubleTapSpeed.
    bool detectDoubleTap(const std::string& action);
};

}  // namespace game

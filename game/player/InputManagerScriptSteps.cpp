/*
 * Lets a script drive the player's input. Both steps pair a check of the JSON value with a
 * function that carries it out, and both report an error as text, with an empty string for
 * success. "event" goes through InputManager's touch entry, while "joystick" imitates a finger
 * through engine input. The finger's id, place and press frame outlive a step, so successive
 * joystick steps drag one finger.
 */
#include "game/player/InputManagerScriptSteps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/script_steps.h"
#include "engine/core/class_state.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/model/BUTTONSTATE.h"
#include "game/player/InputManager.h"
#include "game/player/UIJoystick.h"

namespace game {

namespace {

// The finger a "joystick" step keeps on the stick, and where it is; -1 when lifted.
qv::ClassWide<int> joystickFinger{-1};
// Where the finger was last moved to; a lift is reported at this place.
qv::ClassWide<qv::Vec2> joystickFingerAt;
// Lets runJoystick tell a press that has not arrived yet from one that was lost.
qv::ClassWide<int64_t> joystickPressedFrame{0};

// Null when BUTTONSTATE has no registered enum info; checkEvent tests for that, and runEvent
// relies on the test.
const qv::EnumInfo* buttonStates() {
    return qv::types().findEnum(typeid(BUTTONSTATE));
}

// The action names the on-screen buttons and the keyboard raise.
const std::vector<std::string>& knownActions() {
    // Matching is exact, case included: "GRABCOMBO" and "GrabCombo" are two different actions.
    static const std::vector<std::string> names = {"AllinOne",
                                                   "AllinOne_BaseBallBat",
                                                   "AllinOne_Sword",
                                                   "BigPunch",
                                                   "Defend",
                                                   "Down",
                                                   "Fire",
                                                   "Fly",
                                                   "GRABCOMBO",
                                                   "GrabCombo",
                                                   "Jump",
                                                   "Kick",
                                                   "Left",
                                                   "MAGICKICK",
                                                   "NewKick",
                                                   "NewKick1",
                                                   "NewKick2",
                                                   "Punch",
                                                   "Right",
                                                   "Run",
                                                   "Up",
                                                   "runKick1",
                                                   "runkick",
                                                   "runpunch"};
    return names;
}

std::string checkEvent(const qv::Json& v) {
    // The order of these tests matters: the array and its size are checked before an element is
    // read, and the type before its text is.
    if (!v.is_array() || v.size() != 2 || !v[0].is_string() || v[0].get<std::string>().empty() ||
        !v[1].is_string())
        return "expected [\"Action\", \"PRESS\" or \"RELEASE\"]";
    const auto& actions = knownActions();
    if (std::find(actions.begin(), actions.end(), v[0].get<std::string>()) == actions.end()) {
        // The full list of names is put together for the error text after a name has failed to
        // match.
        std::string list;
        for (const std::string& a : actions)
            list += (list.empty() ? "" : ", ") + a;
        return "unknown action " + qv::describeJson(v[0]) + " (known: " + list + ")";
    }
    const qv::EnumInfo* states = buttonStates();
    if (!states || !states->valueOf(v[1].get<std::string>()))
        return "unknown button state " + qv::describeJson(v[1]) + " (PRESS, RELEASE or HOLD)";
    return {};
}

// Expects a value that checkEvent has accepted: the elements and the looked-up state are used here
// without another test.
std::string runEvent(qv::Runtime& rt, const qv::Json& v) {
    auto* input = rt.findObjectOfType<InputManager>();
    if (!input) return "no active InputManager in the scene";
    int state = *buttonStates()->valueOf(v[1].get<std::string>());
    input->OnTouchScreenInputEvent(v[0].get<std::string>(), static_cast<BUTTONSTATE>(state));
    return {};
}

// NaN and infinity are refused because the numbers become a screen position. Values beyond 1 are
// allowed: [2, 0] puts the finger two radii to the right.
std::string checkJoystick(const qv::Json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
        return "expected [x, y] (numbers, in units of the joystick's radius)";
    return {};
}

std::string runJoystick(qv::Runtime& rt, const qv::Json& v) {
    qv::Vec2 dir{v[0].get<float>(), v[1].get<float>()};
    qv::Input& input = qv::Input::of(rt);
    // Handled before the stick is looked up, so a finger can be lifted even after the joystick has
    // gone. With no finger down this does nothing and succeeds.
    if (dir == qv::Vec2{}) {
        if (joystickFinger >= 0) input.touchUp(joystickFinger, joystickFingerAt);
        joystickFinger = -1;
        return {};
    }
    auto* stick = rt.findObjectOfType<UIJoystick>();
    if (!stick) return "no active UIJoystick in the scene";
    auto* base = stick->getComponent<qv::RectTransform>();
    if (!base) return "the UIJoystick on \"" + stick->name() + "\" has no RectTransform";
    // The touch would have nobody to deliver it, so the step fails with a message instead of
    // passing without effect.
    if (!qv::EventSystem::current()) return "no EventSystem in the scene to route the finger";
    // A finger pressed at the centre of the base and moved out, as a player's would be.
    qv::UiPlacement place = base->placement();
    qv::Vec2 centre = base->screenRect().center();
    // The radius is in the stick's own units and is scaled to the screen: with radius 100, scale 2
    // and [0.5, 0] the finger goes 100 to the right of the centre.
    qv::Vec2 to = centre + qv::Vec2::scale(place.scale, dir * stick->radius);
    // The stick was switched off under the finger (a power hides it for a moment) and the
    // press was lost: lift and press again, as a player would. A fresh press reaches the
    // stick a frame later.
    const int64_t frame = rt.time().frameCount;
    // A press made in frame 10 is left alone in frames 10 and 11, and counts as lost from frame 12
    // if the stick still has no finger.
    if (joystickFinger >= 0 && !stick->fingerOnStick() && frame > joystickPressedFrame + 1) {
        input.touchUp(joystickFinger, joystickFingerAt);
        joystickFinger = -1;
    }
    if (joystickFinger < 0) {
        // An id not in use keeps this finger apart from other touches.
        joystickFinger = input.unusedFingerId();
        input.touchDown(joystickFinger, centre);
        joystickPressedFrame = frame;
    }
    // A finger already down is just moved, so steps with changing directions form one continuous
    // drag.
    input.touchMove(joystickFinger, to);
    joystickFingerAt = to;
    return {};
}

}  // namespace

void registerInputScriptSteps() {
    qv::ScriptSteps::add("event", {checkEvent, runEvent});
    qv::ScriptSteps::add("joystick", {checkJoystick, runJoystick, true});
}

}  // namespace game

#include "app/desktop/control_presser.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/player/UIButton.h"
#include "game/player/UIJoystick.h"

namespace app {
namespace {

const char* kPause = "Pause";
const char* kTap = "Tap";
const char* kNextButton = "Next Button";

struct Direction {
    const char* action;
    qv::Vec2 dir;
};
const Direction kDirections[] = {{"Joystick Left", {-1, 0}},
                                 {"Joystick Right", {1, 0}},
                                 {"Joystick Up", {0, 1}},
                                 {"Joystick Down", {0, -1}}};

bool isDirection(const std::string& action) {
    for (const Direction& d : kDirections)
        if (action == d.action) return true;
    return false;
}

// A showing, pressable button whose click calls `method`.
const qv::Button* buttonCalling(const qv::Runtime& rt, std::string_view method) {
    for (auto* b : rt.findObjectsOfType<qv::Button>())
        if (b->isActiveAndEnabled() && b->isInteractable())
            for (const qv::UiBinding& binding : b->onClick.bindings)
                if (binding.method == method) return b;
    return nullptr;
}

// The buttons a keyboard steps through: every showing, pressable one, in scene order.
std::vector<qv::Button*> focusableButtons(const qv::Runtime& rt) {
    std::vector<qv::Button*> out;
    for (auto* b : rt.findObjectsOfType<qv::Button>())
        if (b->isActiveAndEnabled() && b->isInteractable()) out.push_back(b);
    return out;
}

// The on-screen control an action presses, or null when none is showing.
const qv::RectTransform* controlFor(const qv::Runtime& rt, const std::string& action) {
    if (action == kPause) {
        for (auto* img : rt.findObjectsOfType<qv::Image>())
            if (img->isActiveAndEnabled() && img->sprite.name == "pause")
                return img->getComponent<qv::RectTransform>();
        // Paused: the same key resumes.
        if (const qv::Button* resume = buttonCalling(rt, "resume_pressed"))
            return resume->getComponent<qv::RectTransform>();
        return nullptr;
    }
    if (action == kTap) {
        // A button chosen with the keyboard takes the tap; otherwise the middle of the screen.
        qv::EventSystem* events = qv::EventSystem::current();
        qv::GameObject* chosen = events ? events->currentSelectedGameObject() : nullptr;
        auto* button = chosen ? chosen->getComponent<qv::Button>() : nullptr;
        if (button && button->isActiveAndEnabled() && button->isInteractable())
            return button->getComponent<qv::RectTransform>();
        return nullptr;
    }
    for (auto* b : rt.findObjectsOfType<game::UIButton>())
        if (b->isActiveAndEnabled() && (b->actionDown == action || b->actionUp == action))
            return b->getComponent<qv::RectTransform>();
    return nullptr;
}

}  // namespace

bool ControlPresser::key(qv::Runtime& rt, std::string_view name, bool down) {
    std::vector<std::string> actions = keys_.actionsFor(name);
    for (const std::string& action : actions) {
        auto& held = heldKeys_[action];
        bool wasHeld = !held.empty();
        if (down)
            held.insert(std::string(name));
        else
            held.erase(std::string(name));
        if (wasHeld == !held.empty()) continue;
        if (isDirection(action))
            steer(rt);
        else if (down)
            press(rt, action);
        else
            release(rt, action);
    }
    return !actions.empty();
}

void ControlPresser::stick(qv::Runtime& rt, qv::Vec2 value) {
    analog_ = value.magnitude() < kStickDeadZone ? qv::Vec2{} : value;
    steer(rt);
}

void ControlPresser::press(qv::Runtime& rt, const std::string& action) {
    if (action == kNextButton) return focusNext(rt);
    qv::Vec2 at{qv::Screen::width() * 0.5f, qv::Screen::height() * 0.5f};
    const qv::RectTransform* control = controlFor(rt, action);
    if (control)
        at = control->screenRect().center();
    else if (action != kTap)
        return;
    qv::Input& input = qv::Input::of(rt);
    Finger f{input.unusedFingerId(), at};
    input.touchDown(f.id, f.at);
    fingers_[action] = f;
}

// Selects the button after the selected one (the first when none is), as Tab does.
void ControlPresser::focusNext(qv::Runtime& rt) {
    qv::EventSystem* events = qv::EventSystem::current();
    if (!events) return;
    const std::vector<qv::Button*> buttons = focusableButtons(rt);
    if (buttons.empty()) return;
    size_t next = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->gameObject() == events->currentSelectedGameObject()) next = i + 1;
    chosen_ = buttons[next % buttons.size()]->gameObject();
    events->setSelectedGameObject(chosen_.get());
}

void ControlPresser::release(qv::Runtime& rt, const std::string& action) {
    auto it = fingers_.find(action);
    if (it == fingers_.end()) return;
    qv::Input::of(rt).touchUp(it->second.id, it->second.at);
    fingers_.erase(it);
}

void ControlPresser::steer(qv::Runtime& rt) {
    qv::Vec2 dir = analog_;
    if (dir == qv::Vec2{})
        for (const Direction& d : kDirections)
            if (!heldKeys_[d.action].empty()) dir += d.dir;
    if (dir.magnitude() > 1) dir = dir.normalized();
    qv::Input& input = qv::Input::of(rt);
    if (dir == qv::Vec2{}) {
        if (stickFinger_.id >= 0) input.touchUp(stickFinger_.id, stickFinger_.at);
        stickFinger_ = {};
        return;
    }
    auto* stick = rt.findObjectOfType<game::UIJoystick>();
    auto* base = stick ? stick->getComponent<qv::RectTransform>() : nullptr;
    if (!base || !stick->isActiveAndEnabled()) return;
    // Pressed at the centre of the base and pushed out, as a thumb would.
    qv::Vec2 centre = base->screenRect().center();
    if (stickFinger_.id < 0) {
        stickFinger_.id = input.unusedFingerId();
        input.touchDown(stickFinger_.id, centre);
    }
    stickFinger_.at = centre + qv::Vec2::scale(base->placement().scale, dir * stick->radius);
    input.touchMove(stickFinger_.id, stickFinger_.at);
}

}  // namespace app

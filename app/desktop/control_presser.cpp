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

// What the buttons that take a panel away call, the pause panel's resume first: the keys of
// "Pause" press the first of them on screen when no pause button shows. The main menu's exit
// and the prompts that quit are left to the mouse.
const char* const kBackMethods[] = {"resume_pressed",
                                    "resume_help",
                                    "back_of_store_ingame",
                                    "back_pressed",
                                    "back_pressed_character",
                                    "back_of_settings_panel",
                                    "back_of_level_selection_pressed",
                                    "close",
                                    "UI_Close_btn",
                                    "panel_close_button",
                                    "ok_pressed"};

// Whether a finger at the middle of the widget reaches it: a button under a dialog's dimmed
// backdrop is out of the keys' reach as it is out of a thumb's.
bool reachable(const qv::Component& widget) {
    qv::EventSystem* events = qv::EventSystem::current();
    auto* rect = widget.getComponent<qv::RectTransform>();
    if (!events || !rect) return false;
    qv::GameObject* hit = events->raycast(rect->screenRect().center());
    for (qv::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == widget.gameObject()) return true;
    return false;
}

// The buttons a keyboard steps through: every showing, pressable one a finger can reach, in
// scene order.
std::vector<qv::Button*> focusableButtons(const qv::Runtime& rt) {
    std::vector<qv::Button*> out;
    for (auto* b : rt.findObjectsOfType<qv::Button>())
        if (b->isActiveAndEnabled() && b->isInteractable() && reachable(*b)) out.push_back(b);
    return out;
}

// A button on screen whose click takes a panel away (see kBackMethods), or null.
const qv::Button* backButton(const qv::Runtime& rt) {
    const std::vector<qv::Button*> buttons = focusableButtons(rt);
    for (const char* method : kBackMethods)
        for (const qv::Button* b : buttons)
            for (const qv::UiBinding& binding : b->onClick.bindings)
                if (binding.method == method) return b;
    return nullptr;
}

// The button a finger at the middle of the screen would press, or null.
qv::Button* buttonInTheMiddle() {
    qv::EventSystem* events = qv::EventSystem::current();
    qv::GameObject* hit =
        events ? events->raycast({qv::Screen::width() * 0.5f, qv::Screen::height() * 0.5f})
               : nullptr;
    for (qv::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (auto* b = t->gameObject()->getComponent<qv::Button>())
            return b->isActiveAndEnabled() && b->isInteractable() ? b : nullptr;
    return nullptr;
}

// Whether the middle of the screen is for a tap anywhere (the level's tap-to-play, a cut-scene)
// rather than on one of several buttons that happens to lie there (a language on the first
// start): nothing on screen can be chosen, or a button filling the screen lies there.
bool tapsAnywhere(const qv::Runtime& rt) {
    if (focusableButtons(rt).empty()) return true;
    const qv::Button* middle = buttonInTheMiddle();
    if (!middle) return false;
    const qv::Rect area = middle->getComponent<qv::RectTransform>()->screenRect();
    return area.width >= static_cast<float>(qv::Screen::width()) - 1 &&
           area.height >= static_cast<float>(qv::Screen::height()) - 1;
}

// The on-screen control an action presses, or null when none is showing.
const qv::RectTransform* controlFor(const qv::Runtime& rt, const std::string& action) {
    if (action == kPause) {
        for (auto* img : rt.findObjectsOfType<qv::Image>())
            if (img->isActiveAndEnabled() && img->sprite.name == "pause" && reachable(*img))
                return img->getComponent<qv::RectTransform>();
        // Paused, or in a menu's panel: the same key resumes or goes back.
        if (const qv::Button* back = backButton(rt)) return back->getComponent<qv::RectTransform>();
        return nullptr;
    }
    if (action == kTap) {
        // A button chosen with the keyboard takes the tap; otherwise the middle of the screen.
        qv::EventSystem* events = qv::EventSystem::current();
        qv::GameObject* chosen = events ? events->currentSelectedGameObject() : nullptr;
        auto* button = chosen ? chosen->getComponent<qv::Button>() : nullptr;
        if (button && button->isActiveAndEnabled() && button->isInteractable() &&
            reachable(*button))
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
    else if (!tapsAnywhere(rt))
        return chooseFirst(rt);
    qv::Input& input = qv::Input::of(rt);
    Finger f{input.unusedFingerId(), at};
    input.touchDown(f.id, f.at);
    fingers_[action] = f;
}

// Selects the button after the selected one (the first when none is), as Tab does.
// With none chosen, the first Return chooses the largest button (the main menu's PLAY; the
// first of a row of equal ones, as English among the languages); the next Return presses it.
void ControlPresser::chooseFirst(qv::Runtime& rt) {
    qv::EventSystem* events = qv::EventSystem::current();
    if (!events) return;
    qv::Button* largest = nullptr;
    float largestArea = 0;
    for (qv::Button* b : focusableButtons(rt)) {
        const qv::Vec2 size = b->getComponent<qv::RectTransform>()->screenRect().size();
        if (!largest || size.x * size.y > largestArea + 1) {
            largest = b;
            largestArea = size.x * size.y;
        }
    }
    if (!largest) return;
    chosen_ = largest->gameObject();
    events->setSelectedGameObject(chosen_.get());
}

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

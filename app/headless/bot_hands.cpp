#include "app/headless/bot_hands.h"

#include "engine/content/script_steps.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "game/player/UIButton.h"
#include "game/player/UIJoystick.h"

namespace app {

namespace {

// How far a resting finger trembles, in units of the stick's radius.
constexpr float kTremble = 0.01f;

bool runStep(qv::Runtime& rt, const char* key, const qv::Json& value) {
    if (std::string problem = qv::ScriptSteps::run(rt, key, value); !problem.empty()) {
        qv::log::dev("bot: " + std::string(key) + ": " + problem);
        return false;
    }
    return true;
}

}  // namespace

bool BotHands::canPress(const std::string& action) const {
    bool anyButton = false;
    for (const game::UIButton* button : rt_.findObjectsOfType<game::UIButton>()) {
        anyButton = true;
        if (button->actionDown == action && button->isActiveAndEnabled()) return true;
    }
    return !anyButton;
}

bool BotHands::stickOnScreen() {
    // Looked up again only once the one found is gone or hidden, not every frame.
    if (!stick_ || !stick_->isActiveAndEnabled()) stick_ = rt_.findObjectOfType<game::UIJoystick>();
    return stick_ != nullptr;
}

void BotHands::stick(float x, float y) {
    // A hidden stick (a grab, the level's end) cannot be pushed; the finger comes off.
    if ((x != 0 || y != 0) && !stickOnScreen()) x = y = 0;
    if (x != 0 || y != 0) {
        const float tremble = frame_ % 2 ? kTremble : -kTremble;
        runStep(rt_, "joystick", qv::Json::array({x + tremble, y - tremble}));
    } else if (stickHeld()) {
        runStep(rt_, "joystick", qv::Json::array({0, 0}));
    }
    stickX_ = x;
    stickY_ = y;
}

bool BotHands::give(const char* key, const std::string& action, const char* state) {
    return runStep(rt_, key, qv::Json::array({action, state}));
}

void BotHands::press(const std::string& action) {
    if (canPress(action)) give("event", action, "PRESS");
}

void BotHands::hold(const std::string& action, bool down) {
    if (down == holding(action)) return;
    if (down && !canPress(action)) return;
    if (!give("event", action, down ? "PRESS" : "RELEASE")) return;
    if (down)
        held_.insert(action);
    else
        held_.erase(action);
}

bool BotHands::tap(const qv::GameObject& widget) {
    qv::EventSystem* events = qv::EventSystem::current();
    return events && events->tap(widget);
}

}  // namespace app

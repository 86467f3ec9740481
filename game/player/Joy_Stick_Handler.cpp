/*
 * Places the floating joystick under the player's finger and sets its opacity. Each update follows
 * one path: with a touch present the base jumps to where the touch began, otherwise the mouse
 * drags it along gradually. In both, a press must begin inside the touch zone to count. After a
 * jump the finger is handed to the stick, so the same press can steer it.
 */
#include "game/player/Joy_Stick_Handler.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "game/player/UIJoystick.h"

namespace game {

namespace {
// Both values are on a 0 to 255 scale; setAlpha divides by 255, so 30 becomes about 0.12.
constexpr float kTouchedAlpha = 255;
constexpr float kIdleAlpha = 30;
}  // namespace

void Joy_Stick_Handler::describe(qv::TypeBuilder<Joy_Stick_Handler>& t) {
    t.base<qv::Behaviour>();
    t.field("speed", &Joy_Stick_Handler::speed);
    t.field("Joy_Stick_Outer", &Joy_Stick_Handler::Joy_Stick_Outer);
    t.field("Joy_Stick_Inner", &Joy_Stick_Handler::Joy_Stick_Inner);
    t.field("Can_Use_Joystick", &Joy_Stick_Handler::Can_Use_Joystick);
    t.field("startDrag", &Joy_Stick_Handler::startDrag);
}

void Joy_Stick_Handler::update() {
    if (!Can_Use_Joystick) return;
    // The mouse is read just in frames without a touch.
    if (qv::Input::of(runtime()).touchCount() > 0) {
        touchInput();
    } else {
        mouseInput();
    }
}

void Joy_Stick_Handler::touchInput() {
    // Safe to index because update has seen at least one touch. Further fingers are not looked at
    // here.
    const qv::Touch& touch = qv::Input::of(runtime()).getTouch(0);
    if (touch.phase == qv::TouchPhase::Began && inTouchZone(touch.position)) {
        moveOuterTo(touch.position);
        if (Joy_Stick_Inner) {
            Joy_Stick_Inner->setActive(false);
            startCoroutine(showInnerNextFrame());
        }
        setAlpha(kTouchedAlpha);
        if (Joy_Stick_Outer)
            if (auto* stick = Joy_Stick_Outer->getComponent<UIJoystick>())
                stick->returnToStartPos = false;
        // The press was routed before the stick came under the finger: a touch beside the
        // stick would move it there and then steer nothing.
        if (auto* events = qv::EventSystem::current(); events && Joy_Stick_Outer)
            events->handOver(touch.fingerId, *Joy_Stick_Outer);
    } else if (touch.phase == qv::TouchPhase::Ended || touch.phase == qv::TouchPhase::Canceled) {
        // Fades the stick wherever the touch began, inside the zone or not.
        setAlpha(kIdleAlpha);
    }
}

void Joy_Stick_Handler::mouseInput() {
    const qv::Input& in = qv::Input::of(runtime());
    if (in.getMouseButtonDown(0) && inTouchZone(in.mousePosition())) {
        startDrag = true;
        setAlpha(kTouchedAlpha);
    }
    // The zone is tested at the press alone; once begun, the drag may leave it.
    if (startDrag && Joy_Stick_Outer) {
        if (auto* rect = Joy_Stick_Outer->getComponent<qv::RectTransform>()) {
            qv::Vec2 from = rect->screenPosition();
            // The share of the remaining way covered in this frame: speed 10 and 0.02 s give 0.2.
            // The clamp stops a long frame from overshooting the mouse, and speed 0 leaves the
            // base where it is.
            float t = qv::mathf::clamp01(speed * runtime().time().deltaTime);
            rect->setScreenPosition(from + (in.mousePosition() - from) * t);
        }
    }
    if (in.getMouseButtonUp(0)) {
        startDrag = false;
        setAlpha(kIdleAlpha);
    }
}

bool Joy_Stick_Handler::inTouchZone(qv::Vec2 screen) const {
    // A handler with a rectangle of its own floats the stick only for touches that begin
    // inside it, so a tap on the attack buttons leaves the stick where it is.
    auto* zone = getComponent<qv::RectTransform>();
    // Without a rectangle the whole screen is the zone.
    return !zone || zone->screenRect().contains(screen);
}

void Joy_Stick_Handler::moveOuterTo(qv::Vec2 screen) {
    if (!Joy_Stick_Outer) return;
    if (auto* rect = Joy_Stick_Outer->getComponent<qv::RectTransform>())
        rect->setScreenPosition(screen);
}

void Joy_Stick_Handler::setAlpha(float alpha255) {
    if (!Joy_Stick_Outer) return;
    // White replaces whatever colour the images had. It goes to the base and its first child;
    // other children keep theirs.
    qv::Color tint{1, 1, 1, alpha255 / 255.0f};
    if (auto* base = Joy_Stick_Outer->getComponent<qv::Image>()) base->color = tint;
    qv::Transform* outer = Joy_Stick_Outer->transform();
    if (outer->childCount() > 0)
        if (auto* first = outer->getChild(0)->gameObject()->getComponent<qv::Image>())
            first->color = tint;
}

qv::Routine Joy_Stick_Handler::showInnerNextFrame() {
    co_await qv::nextFrame();
    // Tested again because the handle may have been destroyed during the wait.
    if (Joy_Stick_Inner) Joy_Stick_Inner->setActive(true);
}

}  // namespace game

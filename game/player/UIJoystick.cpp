/*
 * Turns touches on a base image into stick input. Pointer events move the handle through
 * moveStick() and offsetFor(), and the resulting offset goes straight to the InputManager.
 * update() springs the handle home once returnToStartPos is set and no finger is down. Combat code
 * shares two public flags with it, one that freezes touches and one that asks for the return, so
 * fingerDown_ is tracked separately from both.
 */
#include "game/player/UIJoystick.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform_utility.h"

namespace game {

void UIJoystick::describe(qv::TypeBuilder<UIJoystick>& t) {
    t.base<qv::Behaviour>();
    t.field("handle", &UIJoystick::handle);
    t.field("radius", &UIJoystick::radius);
    t.field("autoReturnSpeed", &UIJoystick::autoReturnSpeed);
    t.field("returnToStartPos", &UIJoystick::returnToStartPos);
    t.field("parentRect", &UIJoystick::parentRect);
    t.field("inputmanager", &UIJoystick::inputmanager);
    t.field("Stop_JoyStick_During_Grab", &UIJoystick::Stop_JoyStick_During_Grab);
    t.field("Palyer_obj", &UIJoystick::Palyer_obj);
    t.field("position", &UIJoystick::position);
    t.field("Original_Transform", &UIJoystick::Original_Transform);
    t.field("startDrag", &UIJoystick::startDrag);
    t.field("Can_Use_Joystick", &UIJoystick::Can_Use_Joystick);
    t.field("speed", &UIJoystick::speed);
    t.field("joySTick_Outer", &UIJoystick::joySTick_Outer);
}

qv::Vec2 UIJoystick::Coordinates() const {
    if (!handle) return {};
    qv::Vec2 p = handle->anchoredPosition;
    // With a radius of 0 this branch catches a centred handle too, so the division below is not
    // reached with 0. For radius 70, an offset of (35, 0) gives (0.5, 0).
    if (p.magnitude() >= radius) return p.normalized();
    return p / radius;
}

void UIJoystick::onEnable() {
    returnToStartPos = true;
    // A press left from before the stick was switched off is forgotten, otherwise update() would
    // cancel the return requested above.
    fingerDown_ = false;
    if (handle) handle->transform()->setParent(transform(), false);
    parentRect = getComponent<qv::RectTransform>();
}

void UIJoystick::start() {
    Palyer_obj = runtime().findWithTag("Player");
}

void UIJoystick::update() {
    if (!inputmanager) inputmanager = runtime().findObjectOfType<InputManager>();
    if (!returnToStartPos || !handle) return;
    // Other code can request the return while a finger is still down; the request is dropped, not
    // postponed.
    if (fingerDown_) {
        returnToStartPos = false;
        return;
    }
    qv::Vec2 p = handle->anchoredPosition;
    if (p.magnitude() > qv::mathf::Epsilon) {
        // An exponential spring to the centre; a long frame lands on the centre instead of
        // overshooting past it.
        float step = std::min(autoReturnSpeed * runtime().time().deltaTime, 1.0f);
        // With speed 8 and a frame of 0.02 s the step is 0.16, so a handle at 50 moves to 42.
        handle->anchoredPosition = p - p * step;
        // Zero input is sent from the first frame of the return, so the reported offset does not
        // follow the handle's travel back.
        if (inputmanager) inputmanager->OnTouchScreenJoystickEvent({});
    } else {
        returnToStartPos = false;
    }
}

void UIJoystick::onPointerDown(qv::PointerEventData& data) {
    fingerDown_ = true;
    // The press is recorded before this test, so fingerOnStick() is right even while the stick is
    // frozen.
    if (Stop_JoyStick_During_Grab) return;
    moveStick(data);
}

void UIJoystick::onDrag(qv::PointerEventData& data) {
    if (Stop_JoyStick_During_Grab) return;
    returnToStartPos = false;
    moveStick(data);
}

void UIJoystick::onPointerUp(qv::PointerEventData&) {
    fingerDown_ = false;
    // A release during a freeze starts no return; EnemyActions::KnockDownSequence() requests it
    // when it lifts the freeze.
    if (Stop_JoyStick_During_Grab) return;
    returnToStartPos = true;
}

qv::Vec2 UIJoystick::offsetFor(const qv::PointerEventData& data) {
    if (!handle) return {};
    qv::Vec2 local;
    if (parentRect && qv::RectTransformUtility::screenPointToLocalPointInRectangle(
                          *parentRect, data.position, data.pressEventCamera.get(), local))
        handle->setLocalPosition(local);
    qv::Vec2 p = handle->anchoredPosition;
    // An offset of (105, 0) with radius 70 is pulled back to (70, 0).
    if (p.magnitude() > radius) {
        p = p.normalized() * radius;
        handle->anchoredPosition = p;
    }
    return p;
}

void UIJoystick::moveStick(const qv::PointerEventData& data) {
    // The offset is sent in rectangle units, up to radius long, unlike the 0 to 1 length of
    // Coordinates().
    qv::Vec2 offset = offsetFor(data);
    if (inputmanager) inputmanager->OnTouchScreenJoystickEvent(offset);
}

}  // namespace game

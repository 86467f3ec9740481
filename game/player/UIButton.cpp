/*
 * Translates touches on a button into named actions for the InputManager. Pointer events send the
 * press and the release, and update repeats the press while down is set, which happens only for
 * "Fire". Disabling the button also goes through release, so a held action is let go when the
 * button vanishes.
 */
#include "game/player/UIButton.h"

#include "engine/core/runtime.h"

namespace game {

void UIButton::describe(qv::TypeBuilder<UIButton>& t) {
    t.base<qv::Behaviour>();
    t.field("actionDown", &UIButton::actionDown);
    t.field("actionUp", &UIButton::actionUp);
    t.field("inputmanager", &UIButton::inputmanager);
    t.field("grappling", &UIButton::grappling);
    t.field("down", &UIButton::down);
}

void UIButton::onEnable() {
    down = false;
}

void UIButton::start() {
    down = false;
    if (!grappling) grappling = runtime().findObjectOfType<GrapplingHook>();
}

void UIButton::update() {
    // Retried each frame until found; presses and releases before that are dropped.
    if (!inputmanager) inputmanager = runtime().findObjectOfType<InputManager>();
    // A held "Fire" button keeps firing, once a frame.
    if (down && inputmanager) inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::onPointerDown(qv::PointerEventData&) {
    if (actionDown == "Fire") down = true;
    press();
}

void UIButton::onPointerUp(qv::PointerEventData&) {
    // The grapple ends before the release action is sent, and only on a real pointer release, not
    // when the button is disabled.
    if (actionUp == "Fly") endGrapple();
    release();
}

void UIButton::onDisable() {
    release();
}

void UIButton::press() {
    if (inputmanager && !actionDown.empty())
        inputmanager->OnTouchScreenInputEvent(actionDown, BUTTONSTATE::PRESS);
}

void UIButton::release() {
    // Cleared even without an InputManager, so firing can't resume by itself.
    down = false;
    if (inputmanager && !actionUp.empty())
        inputmanager->OnTouchScreenInputEvent(actionUp, BUTTONSTATE::RELEASE);
}

void UIButton::endGrapple() {
    if (!grappling) grappling = runtime().findObjectOfType<GrapplingHook>();
    if (GrapplingHook* hook = grappling.get()) {
        hook->StopGrapple();
        hook->endrope();
    }
}

}  // namespace game

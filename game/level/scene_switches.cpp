/*
 * Small helpers that switch scene objects, the joystick and the hand-pointer hint, and do nothing
 * when the target is absent.
 */
#include "game/level/scene_switches.h"

#include "game/model/described_lookup.h"
#include "game/player/Joy_Stick_Handler.h"

namespace game {

void setActive(const qv::Ref<qv::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

void setJoystickUsable(const qv::Ref<qv::GameObject>& joyStick, bool on) {
    if (!joyStick) return;
    if (auto* handler = joyStick->getComponent<Joy_Stick_Handler>()) handler->Can_Use_Joystick = on;
}

void hideHandPointer(const qv::Runtime& rt) {
    // Component and method are both looked up by name string, so the compiler does not catch a
    // rename of either.
    if (qv::Component* hint = findDescribed(rt, "HandPointer"))
        callDescribed(*hint, "DeActivateHandPointer");
}

}  // namespace game

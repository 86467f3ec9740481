/*
 * Uses the enabled state as a trigger: switchOn enables the matching effects on the main camera,
 * onEnable starts the shake, and a coroutine disables the component a frame later, ready for the
 * next call.
 */
#include "game/level/CamShakeEffect.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/level/CamShake.h"

namespace game {

void CamShakeEffect::onEnable() {
    // The shake's coroutine is started by CamShake itself, not by this short-lived component.
    if (auto* shake = getComponent<CamShake>()) shake->Shake(intensity);
    startCoroutine(switchOffNextFrame());
}

qv::Routine CamShakeEffect::switchOffNextFrame() {
    co_await qv::nextFrame();
    setEnabled(false);
}

void CamShakeEffect::switchOn(bool secondaryEffect) {
    qv::Camera* camera = qv::Camera::main();
    if (!camera) return;
    for (auto* effect : camera->gameObject()->getComponents<CamShakeEffect>())
        if (effect->secondary == secondaryEffect) effect->setEnabled(true);
}

void CamShakeEffect::describe(qv::TypeBuilder<CamShakeEffect>& t) {
    t.base<qv::Behaviour>();
    t.field("intensity", &CamShakeEffect::intensity).field("secondary", &CamShakeEffect::secondary);
}

}  // namespace game

/*
 * Plays each shake as a coroutine that overwrites the local position every frame and finishes by
 * zeroing it. The camera's resting place must therefore be its parent's origin, with movement done
 * on a parent.
 */
#include "game/level/CamShake.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

namespace {

float randomSign(qv::Random& random) {
    return random.range(0, 2) == 0 ? -1.0f : 1.0f;
}

}  // namespace

void CamShake::Shake(float intensity) {
    startCoroutine(shakeRoutine(intensity));
}

void CamShake::shakeMainCamera(float intensity) {
    if (qv::Camera* camera = qv::Camera::main())
        if (auto* shake = camera->getComponent<CamShake>()) shake->Shake(intensity);
}

qv::Routine CamShake::shakeRoutine(float intensity) {
    qv::Random& random = runtime().random();
    // The signs are drawn once per shake, so randomize mirrors the whole path on some axes and
    // does not jitter it from frame to frame.
    const qv::Vec3 sign{randomSign(random), randomSign(random), randomSign(random)};
    const float scale = intensity * multiplier;
    float t = 0;
    // With time at 0 the loop is never entered, so the division by it below is not reached.
    while (t < time) {
        qv::Vec3 offset{camShakeX.evaluate(t) * scale, camShakeY.evaluate(t) * scale,
                        camShakeZ.evaluate(t) * scale};
        if (randomize) offset = qv::Vec3::scale(offset, sign);
        transform()->setLocalPosition(offset);
        // With time 0.5, a 0.02 s frame adds 0.04, so the loop ends after 13 frames.
        t += runtime().time().deltaTime / time;
        co_await qv::nextFrame();
    }
    transform()->setLocalPosition(qv::Vec3::zero());
}

void CamShake::describe(qv::TypeBuilder<CamShake>& t) {
    t.base<qv::Behaviour>();
    t.field("camShakeX", &CamShake::camShakeX)
        .field("camShakeY", &CamShake::camShakeY)
        .field("camShakeZ", &CamShake::camShakeZ)
        .field("multiplier", &CamShake::multiplier)
        .field("randomize", &CamShake::randomize)
        .field("time", &CamShake::time);
    t.method("Shake", &CamShake::Shake);
}

}  // namespace game

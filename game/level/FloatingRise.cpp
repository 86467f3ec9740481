/*
 * Each frame moves the object up and works the text's alpha out afresh from its age, so the fade
 * depends on time passed and not on the number of frames.
 */
#include "game/level/FloatingRise.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/render/text_mesh.h"

namespace game {

void FloatingRise::update() {
    const float dt = runtime().time().deltaTime;
    age_ += dt;
    transform()->setLocalPosition(transform()->localPosition() + qv::Vec3{0, riseSpeed * dt, 0});
    auto* mesh = getComponentInChildren<qv::TextMesh>();
    if (!mesh) return;
    if (startAlpha_ < 0) startAlpha_ = mesh->color.a;
    const float fading = age_ - holdTime;
    // With the default times, an age of 0.6 leaves half the starting alpha. A fadeTime of 0 hides
    // the text right after the hold, without dividing by zero.
    const float left = fading <= 0 ? 1 : fadeTime > 0 ? 1 - fading / fadeTime : 0;
    mesh->color.a = startAlpha_ * qv::mathf::clamp01(left);
}

void FloatingRise::describe(qv::TypeBuilder<FloatingRise>& t) {
    t.base<qv::Behaviour>();
    t.field("riseSpeed", &FloatingRise::riseSpeed)
        .field("holdTime", &FloatingRise::holdTime)
        .field("fadeTime", &FloatingRise::fadeTime);
}

}  // namespace game

/*
 * Samples an alpha curve at the animator's current clip time and writes the result to a UI image.
 */
#include "game/level/overlay_alpha_by_clip.h"

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"

namespace game {

void overlay_alpha_by_clip::lateUpdate() {
    qv::Image* image = overlay.get();
    auto* animator = getComponent<qv::Animator>();
    if (!image || !animator) return;
    // Clamped because a curve can overshoot: 1.2 becomes 1. Only alpha is written, so the image
    // keeps its colour.
    image->color.a = qv::mathf::clamp01(alpha.evaluate(animator->currentClipTime()));
}

void overlay_alpha_by_clip::describe(qv::TypeBuilder<overlay_alpha_by_clip>& t) {
    t.base<qv::Behaviour>();
    t.field("overlay", &overlay_alpha_by_clip::overlay)
        .field("alpha", &overlay_alpha_by_clip::alpha);
}

}  // namespace game

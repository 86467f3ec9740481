#pragma once
#include "engine/anim/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"

namespace game {

// Lets an animation fade a screen overlay: each frame the overlay's alpha follows `alpha`
// over the clip time of the animator on the same object. Clips move figures, not widgets;
// this carries the fader's cover-and-clear over to its image.
class overlay_alpha_by_clip : public qv::Behaviour {
  public:
    qv::Ref<qv::Image> overlay;
    qv::AnimationCurve alpha;

    void lateUpdate() override;

    static void describe(qv::TypeBuilder<overlay_alpha_by_clip>& t);
};

}  // namespace game

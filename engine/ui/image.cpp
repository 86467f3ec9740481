/*
 * Registers an image's scene fields and keeps its fill amount within range.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"

namespace qv {

void Image::describe(TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("type", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    // Bound to the stored member, so a loaded value bypasses setFillAmount(); fillAmount() clamps
    // again, and a stored 1.4 reads as 1.
    t.field("fillAmount", &Image::fillAmount_);
    t.field("preserveAspect", &Image::preserveAspect);
}

float Image::fillAmount() const {
    return mathf::clamp01(fillAmount_);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = mathf::clamp01(amount);
}

}  // namespace qv

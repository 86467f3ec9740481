/*
 * Gives a figure its bounding box and finds the pose it is drawn in. The pose is not stored here:
 * each request searches for an animator again and reads its current blend, and pose is that blend
 * worked out in full. The box depends on the proportions alone, not on the pose.
 */
#include "engine/render/figure.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace qv {

Bounds Figure::bounds() const {
    Vec3 scale = transform()->lossyScale();
    // The vertical scale also sets the width: height 1.8, build 1 and scale 1 give a box 1.1 wide.
    float s = scale.y < 0 ? -scale.y : scale.y;
    // Reach of the arms and a raised leg: a little wider than the shoulders.
    float half = 0.55f * (build > 1 ? build : 1) * s;
    Vec3 base = transform()->position();
    return {base + Vec3(0, height * s * 0.5f, 0), {half, height * s * 0.5f, half}};
}

Pose Figure::pose() const {
    return poseBlend().pose();
}

PoseBlend Figure::poseBlend() const {
    Animator* a = getComponent<Animator>();
    if (!a) a = getComponentInParent<Animator>();
    if (!a) a = getComponentInChildren<Animator>();
    // The nearest animator decides even when switched off; the search does not go on to another.
    return a && a->isActiveAndEnabled() ? a->poseBlend() : PoseBlend{};
}

void Figure::describe(TypeBuilder<Figure>& t) {
    t.base<Renderer>();
    t.field("skin", &Figure::skin)
        .field("hair", &Figure::hair)
        .field("top", &Figure::top)
        .field("bottom", &Figure::bottom)
        .field("shoes", &Figure::shoes)
        .field("gloves", &Figure::gloves)
        .field("belt", &Figure::belt)
        .field("height", &Figure::height)
        .field("build", &Figure::build)
        .field("headSize", &Figure::headSize)
        .field("belly", &Figure::belly)
        .field("hairOn", &Figure::hairOn)
        .field("sleeves", &Figure::sleeves);
}

}  // namespace qv

/*
 * Moves an object onto a bone of the figure above it in each late update. The figure and the bone
 * are looked up through caches, the bone's place is worked out from the figure's current pose and
 * proportions, and the figure's transform carries it into the world. Without a figure or a known
 * bone the object stays put.
 */
#include "engine/render/figure_bone.h"

#include "engine/anim/humanoid_pose.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/figure.h"

namespace qv {

bool FigureBone::resolveBone() {
    if (!lookedUp_ || bone != resolvedName_) {
        lookedUp_ = true;
        resolvedName_ = bone;
        // Failure is remembered too, so a wrong name is not looked up again each frame.
        resolvedOk_ = boneNamed(bone, resolved_);
    }
    return resolvedOk_;
}

const Figure* FigureBone::figureAbove() {
    const uint64_t serial = runtime().treeSerial();
    if (figureFoundAt_ != serial) {
        figure_ = getComponentInParent<Figure>();
        figureFoundAt_ = serial;
    }
    return figure_;
}

void FigureBone::lateUpdate() {
    const Figure* figure = figureAbove();
    if (!figure || !resolveBone()) return;
    const BonePlace place =
        chain_.place(figure->poseBlend(), figure->height, figure->build, resolved_);
    const Quat ownTurn = ownTurn_.of(rotation);
    const Transform* body = figure->transform();
    // Offsets are written for a 1.8 figure; at height 0.9 they halve.
    const Vec3 local = place.position + place.rotation * (offset * (figure->height / 1.8f));
    // The world pose from the figure's place as its transform keeps it, so a still figure's
    // follower does not work it out again.
    Transform* self = transform();
    self->setPosition(body->transformPoint(local));
    // Applied right to left: own turn, bone, then body.
    self->setRotation(body->rotation() * place.rotation * ownTurn);
}

void FigureBone::describe(TypeBuilder<FigureBone>& t) {
    t.base<Behaviour>();
    t.field("bone", &FigureBone::bone,
            [](const std::string& name) -> std::string {
                Bone b;
                // An empty message accepts the name.
                return boneNamed(name, b) ? "" : "names no bone of a figure: \"" + name + "\"";
            })
        .field("offset", &FigureBone::offset)
        .field("rotation", &FigureBone::rotation);
}

}  // namespace qv

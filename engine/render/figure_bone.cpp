#include "engine/render/figure_bone.h"

#include "engine/anim/humanoid_pose.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/figure.h"

namespace qv {

bool FigureBone::resolveBone() {
    if (!lookedUp_ || bone != resolvedName_) {
        lookedUp_ = true;
        resolvedName_ = bone;
        resolvedOk_ = boneNamed(bone, resolved_);
    }
    return resolvedOk_;
}

void FigureBone::lateUpdate() {
    const Figure* figure = getComponentInParent<Figure>();
    if (!figure || !resolveBone()) return;
    const BonePlace place =
        chain_.place(figure->poseBlend(), figure->height, figure->build, resolved_);
    const Quat ownTurn = ownTurn_.of(rotation);
    const Transform* body = figure->transform();
    const Vec3 local = place.position + place.rotation * (offset * (figure->height / 1.8f));
    Transform* self = transform();
    if (self->parent() != body) {
        self->setPosition(body->transformPoint(local));
        self->setRotation(body->rotation() * place.rotation * ownTurn);
        return;
    }
    // Hung straight under the figure, as in every fighter: the same world pose as above, its
    // parent's place worked out once instead of once a call.
    const Mat4 toWorld = body->localToWorld();
    const Quat turn = body->rotation();
    self->setLocalPosition(toWorld.inverse().transformPoint(toWorld.transformPoint(local)));
    self->setLocalRotation(Quat::inverse(turn) * (turn * place.rotation * ownTurn));
}

void FigureBone::describe(TypeBuilder<FigureBone>& t) {
    t.base<Behaviour>();
    t.field("bone", &FigureBone::bone,
            [](const std::string& name) -> std::string {
                Bone b;
                return boneNamed(name, b) ? "" : "names no bone of a figure: \"" + name + "\"";
            })
        .field("offset", &FigureBone::offset)
        .field("rotation", &FigureBone::rotation);
}

}  // namespace qv

/*
 * Follows in the physics step and aims only after moving, so the view is taken from the new
 * position.
 */
#include "game/level/CameraFollowCut.h"

namespace game {

void CameraFollowCut::fixedUpdate() {
    const qv::Transform* followed = target.get();
    if (!followed) return;
    qv::Transform* camera = transform();
    // The blend is per step: at 0.125, a gap of 8 units becomes 7.
    camera->setPosition(
        qv::Vec3::lerp(camera->position(), followed->position() + offset, smoothSpeed));
    camera->lookAt(*followed);
}

void CameraFollowCut::describe(qv::TypeBuilder<CameraFollowCut>& t) {
    t.base<qv::Behaviour>();
    t.field("target", &CameraFollowCut::target)
        .field("smoothSpeed", &CameraFollowCut::smoothSpeed)
        .field("offset", &CameraFollowCut::offset);
}

}  // namespace game

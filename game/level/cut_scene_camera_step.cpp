/*
 * Eases a camera towards its target by a share of the remaining distance: at 0.1, a gap of 10
 * becomes 9, then 8.1.
 */
#include "game/level/cut_scene_camera_step.h"

namespace game {

void followCutSceneTarget(qv::Transform& camera, const qv::Transform* target, qv::Vec3 offset,
                          float smoothSpeed) {
    if (!target) return;
    camera.setPosition(qv::Vec3::lerp(camera.position(), target->position() + offset, smoothSpeed));
    camera.lookAt(*target);
}

}  // namespace game

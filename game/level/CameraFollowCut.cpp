#include "game/level/CameraFollowCut.h"

#include "game/level/cut_scene_camera_step.h"

namespace game {

void CameraFollowCut::fixedUpdate() {
    followCutSceneTarget(*transform(), target.get(), offset, smoothSpeed);
}

void CameraFollowCut::describe(qv::TypeBuilder<CameraFollowCut>& t) {
    t.base<qv::Behaviour>();
    t.field("target", &CameraFollowCut::target)
        .field("smoothSpeed", &CameraFollowCut::smoothSpeed)
        .field("offset", &CameraFollowCut::offset);
}

}  // namespace game

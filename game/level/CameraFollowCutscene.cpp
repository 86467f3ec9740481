#include "game/level/CameraFollowCutscene.h"

#include "game/level/cut_scene_camera_step.h"

namespace game {

void CameraFollowCutscene::fixedUpdate() {
    followCutSceneTarget(*transform(), target.get(), offset, smoothSpeed);
}

void CameraFollowCutscene::describe(qv::TypeBuilder<CameraFollowCutscene>& t) {
    t.base<qv::Behaviour>();
    t.field("target", &CameraFollowCutscene::target)
        .field("smoothSpeed", &CameraFollowCutscene::smoothSpeed)
        .field("offset", &CameraFollowCutscene::offset);
}

}  // namespace game

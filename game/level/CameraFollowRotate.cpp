/*
 * Finds the player at start, then places this object at an offset from it in lateUpdate,
 * optionally turning to face it. Separately, change_direction nudges cam_obj, which is a reference
 * of its own, toward a side marker.
 */
#include "game/level/CameraFollowRotate.h"

#include "engine/core/runtime.h"

namespace game {

void CameraFollowRotate::start() {
    if (qv::GameObject* player = runtime().findWithTag("Player")) target = player->transform();
    // Gives cam_obj a single step toward right_obj, not a full move.
    change_direction(-1);
}

void CameraFollowRotate::change_direction(int i) {
    qv::GameObject* side = i == 1 ? left_obj.get() : i == -1 ? right_obj.get() : nullptr;
    qv::GameObject* cam = cam_obj.get();
    if (!side || !cam) return;
    qv::Transform* t = cam->transform();
    // One call covers speed times the frame's length: 0.1 at 0.02 s is 0.2% of the distance, so a
    // visible slide takes many calls.
    t->setPosition(qv::Vec3::lerp(t->position(), side->transform()->position(),
                                  speed * runtime().time().deltaTime));
}

void CameraFollowRotate::lateUpdate() {
    qv::Transform* followed = target.get();
    if (!followed) return;
    // A World offset keeps its direction; a Self offset swings round with the target as it turns.
    transform()->setPosition(offsetPositionSpace == Space::World
                                 ? followed->position() + offsetPosition
                                 : followed->transformPoint(offsetPosition));
    if (lookAt) transform()->lookAt(*followed);
}

void CameraFollowRotate::describe(qv::TypeBuilder<CameraFollowRotate>& t) {
    t.base<qv::Behaviour>();
    t.field("speed", &CameraFollowRotate::speed)
        .field("right_obj", &CameraFollowRotate::right_obj)
        .field("left_obj", &CameraFollowRotate::left_obj)
        .field("cam_obj", &CameraFollowRotate::cam_obj)
        .field("target", &CameraFollowRotate::target)
        .field("offsetPosition", &CameraFollowRotate::offsetPosition)
        .field("offsetPositionSpace", &CameraFollowRotate::offsetPositionSpace)
        .field("lookAt", &CameraFollowRotate::lookAt);
    t.method("change_direction", &CameraFollowRotate::change_direction);
}

}  // namespace game

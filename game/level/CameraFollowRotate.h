#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "game/level/Space.h"

namespace game {

// A camera that keeps an offset from the player and looks at it; change_direction slides
// `cam_obj` toward the marker of one side.
class CameraFollowRotate : public qv::Behaviour {
  public:
    float speed = 0.1f;
    qv::Ref<qv::GameObject> right_obj;
    qv::Ref<qv::GameObject> left_obj;
    qv::Ref<qv::GameObject> cam_obj;
    qv::Ref<qv::Transform> target;
    qv::Vec3 offsetPosition;
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;

    void start() override;
    void lateUpdate() override;

    // 1: one blend step toward left_obj; -1: toward right_obj; other values do nothing.
    void change_direction(int i);

    static void describe(qv::TypeBuilder<CameraFollowRotate>& t);
};

}  // namespace game

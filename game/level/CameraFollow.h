#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "engine/physics/box_collider.h"

namespace game {

// The side-on follow camera on the rig tagged "MC_gb": eases toward the centre of the
// players, or holds still while a fighting area is in force, with a slight downward view.
class CameraFollow : public qv::Behaviour {
  public:
    std::vector<qv::Ref<qv::GameObject>> targets;
    qv::Vec3 MiddlePosition;
    float distanceToTarget = 10;
    float heightOffset = -2;
    float viewAngle = -6;
    qv::Vec3 AdditionalOffset;
    bool FollowZAxis = false;
    float DampX = 3;
    float DampY = 2;
    float DampZ = 3;
    bool UseWaveAreaCollider = false;
    qv::Ref<qv::BoxCollider> CurrentAreaCollider;
    bool firstFrameActive = false;
    qv::Ref<qv::GameObject> Player_Pos_For_Magic_Kick;
    // Kept for the scene and other components; the camera itself does not read them.
    float pitch = 0;
    float yaw = 0;
    qv::Vec3 rotationSmoothVelocity;
    qv::Vec3 currentRotation;
    float radius = 0;
    float sensitivity = 0;
    float rotationSmoothTime = 0;
    float MinLeft = 0;
    float MaxRight = 0;
    float AreaColliderViewOffset = 0;
    qv::Ref<qv::GameObject> EnemyWaveSystem;
    qv::Ref<qv::GameObject> WaveSystem;
    std::vector<qv::Ref<qv::GameObject>> Enemy_pos;
    std::vector<qv::Ref<qv::GameObject>> Position_For_Enemy;

    void start() override;
    void update() override;

    void UpdatePlayerTargets();

    static void describe(qv::TypeBuilder<CameraFollow>& t);

  private:
    void updateMiddlePosition();
};

}  // namespace game

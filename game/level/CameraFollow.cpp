/*
 * Places the camera rig each frame from the average position of the tracked players. start
 * collects the targets and arms a one-frame snap; after that, update eases each axis by its own
 * damping. Position is written only while no wave area holds the camera, but the rotation is set
 * every frame there are targets.
 */
#include "game/level/CameraFollow.h"

#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace game {

void CameraFollow::start() {
    UpdatePlayerTargets();
    firstFrameActive = true;
}

// Rebuilds the list from scratch. Nothing in update refreshes it, so call this again when a player
// object is added or replaced.
void CameraFollow::UpdatePlayerTargets() {
    targets.clear();
    for (qv::GameObject* player : runtime().findGameObjectsWithTag("Player"))
        targets.emplace_back(player);
}

void CameraFollow::updateMiddlePosition() {
    // A lone target that no longer exists gives the origin, the same fallback as when none of
    // several is left.
    if (targets.size() == 1) {
        const qv::GameObject* only = targets[0].get();
        MiddlePosition = only ? only->transform()->position() : qv::Vec3::zero();
        return;
    }
    qv::Vec3 sum;
    // Only living targets count in the divisor, so a destroyed player does not drag the average
    // toward the origin.
    int alive = 0;
    for (const auto& target : targets)
        if (const qv::GameObject* t = target.get()) {
            sum += t->transform()->position();
            ++alive;
        }
    MiddlePosition = alive > 0 ? sum / static_cast<float>(alive) : qv::Vec3::zero();
}

void CameraFollow::update() {
    if (targets.empty()) return;
    updateMiddlePosition();
    const float dt = runtime().time().deltaTime;
    // Eased from where the targets put the rig, without the offset: blending the offset
    // position would add the offset again every frame and drift away from the targets.
    const qv::Vec3 here = transform()->position() - AdditionalOffset;
    // Without FollowZAxis the depth is a fixed world z, applied at once and not eased.
    const float wantedZ = FollowZAxis ? MiddlePosition.z + distanceToTarget : distanceToTarget;
    qv::Vec3 next;
    if (firstFrameActive) {
        // The first frame jumps straight to the goal, so the view does not glide in from where the
        // scene placed the rig. heightOffset is subtracted: the default of -2 puts the rig 2 units
        // above the players.
        next = {MiddlePosition.x, MiddlePosition.y - heightOffset, wantedZ};
        firstFrameActive = false;
    } else {
        // The blend grows with the frame's length: from x 4 toward 10 with DampX 3 and a 0.02 s
        // frame, the factor is 0.06 and the result 4.36.
        next.x = qv::mathf::lerp(here.x, MiddlePosition.x, DampX * dt);
        next.y = qv::mathf::lerp(here.y, MiddlePosition.y - heightOffset, DampY * dt);
        next.z = FollowZAxis ? qv::mathf::lerp(here.z, wantedZ, DampZ * dt) : wantedZ;
    }
    // Clearing the flag when the area's collider is gone releases the camera. Following then eases
    // on from where the rig stood.
    if (!CurrentAreaCollider) UseWaveAreaCollider = false;
    if (!UseWaveAreaCollider) transform()->setPosition(next + AdditionalOffset);
    // A half turn about (0, 180, viewAngle): looking along -z, tipped slightly downward.
    transform()->setRotation(qv::Quat::normalize({0, 180, viewAngle, 0}));
}

void CameraFollow::describe(qv::TypeBuilder<CameraFollow>& t) {
    t.base<qv::Behaviour>();
    t.field("targets", &CameraFollow::targets)
        .field("MiddlePosition", &CameraFollow::MiddlePosition)
        .field("distanceToTarget", &CameraFollow::distanceToTarget)
        .field("heightOffset", &CameraFollow::heightOffset)
        .field("viewAngle", &CameraFollow::viewAngle)
        .field("AdditionalOffset", &CameraFollow::AdditionalOffset)
        .field("FollowZAxis", &CameraFollow::FollowZAxis)
        .field("DampX", &CameraFollow::DampX)
        .field("DampY", &CameraFollow::DampY)
        .field("DampZ", &CameraFollow::DampZ)
        .field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider)
        .field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider)
        .field("firstFrameActive", &CameraFollow::firstFrameActive)
        .field("Player_Pos_For_Magic_Kick", &CameraFollow::Player_Pos_For_Magic_Kick)
        .field("pitch", &CameraFollow::pitch)
        .field("yaw", &CameraFollow::yaw)
        .field("rotationSmoothVelocity", &CameraFollow::rotationSmoothVelocity)
        .field("currentRotation", &CameraFollow::currentRotation)
        .field("radius", &CameraFollow::radius)
        .field("sensitivity", &CameraFollow::sensitivity)
        .field("rotationSmoothTime", &CameraFollow::rotationSmoothTime)
        .field("MinLeft", &CameraFollow::MinLeft)
        .field("MaxRight", &CameraFollow::MaxRight)
        .field("AreaColliderViewOffset", &CameraFollow::AreaColliderViewOffset)
        .field("EnemyWaveSystem", &CameraFollow::EnemyWaveSystem)
        .field("WaveSystem", &CameraFollow::WaveSystem)
        .field("Enemy_pos", &CameraFollow::Enemy_pos)
        .field("Position_For_Enemy", &CameraFollow::Position_For_Enemy);
    t.method("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

}  // namespace game

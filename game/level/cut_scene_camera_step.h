#pragma once
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// One physics step of the cut-scene cameras: `smoothSpeed` of the way to the target's
// position plus `offset`, then a look at the target. No target: the camera stays.
void followCutSceneTarget(qv::Transform& camera, const qv::Transform* target, qv::Vec3 offset,
                          float smoothSpeed);

}  // namespace game

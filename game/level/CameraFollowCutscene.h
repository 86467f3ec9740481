#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// The second cut-scene camera, the same as CameraFollowCut: each physics step it closes
// `smoothSpeed` of the way to the target's position plus `offset`, and looks at the target.
class CameraFollowCutscene : public qv::Behaviour {
  public:
    qv::Ref<qv::Transform> target;
    float smoothSpeed = 0.125f;
    qv::Vec3 offset;

    void fixedUpdate() override;

    static void describe(qv::TypeBuilder<CameraFollowCutscene>& t);
};

}  // namespace game

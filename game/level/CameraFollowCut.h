#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// A cut-scene camera: each physics step it closes `smoothSpeed` of the way to the target's
// position plus `offset`, and looks at the target.
class CameraFollowCut : public qv::Behaviour {
  public:
    qv::Ref<qv::Transform> target;
    float smoothSpeed = 0.125f;
    qv::Vec3 offset;

    void fixedUpdate() override;

    static void describe(qv::TypeBuilder<CameraFollowCut>& t);
};

}  // namespace game

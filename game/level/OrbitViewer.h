#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace game {

// A showcase viewer that circles a target about the world's up axis, looking at it.
class OrbitViewer : public qv::Behaviour {
  public:
    qv::Vec3 Offset{0, 1, 0};
    qv::Ref<qv::Transform> Target;
    float distance = 3;
    float Speed = 20;  // degrees per second
    bool OrbitEnabled = false;
    qv::Vec3 TargetPos;

    void update() override;
    // Starts orbiting `t`; a new target also moves the viewer to `distance` behind it.
    void SetTransform(qv::Transform* t);

    static void describe(qv::TypeBuilder<OrbitViewer>& t);

  private:
    void aimAt(qv::Transform& t);
};

}  // namespace game

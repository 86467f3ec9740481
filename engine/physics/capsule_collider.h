#pragma once
#include "engine/physics/collider.h"

namespace qv {

// An upright capsule: `height` from the bottom of the lower cap to the top of the upper one,
// along the world y axis. A height below twice the radius gives a ball.
class CapsuleCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2;

    Shape worldShape() const override;

    static void describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace qv

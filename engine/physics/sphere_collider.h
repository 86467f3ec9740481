#pragma once
#include "engine/physics/collider.h"

namespace qv {

// A ball of `radius` around `center`; the largest axis of the lossy scale scales the radius.
class SphereCollider : public Collider {
  public:
    Vec3 center;
    float radius = 0.5f;

    Shape worldShape() const override;

    static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace qv

#pragma once
#include "engine/physics/collider.h"

namespace qv {

// A box of `size` around `center` (both in the object's own space).
class BoxCollider : public Collider {
  public:
    Vec3 center;
    Vec3 size{1, 1, 1};

    Shape worldShape() const override;

    static void describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace qv

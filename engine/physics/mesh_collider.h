#pragma once
#include "engine/physics/collider.h"

namespace qv {

// A mesh collider, standing in for its mesh with the mesh's box (`center`, `size`). `convex`
// is kept for content; the box serves either way.
class MeshCollider : public Collider {
  public:
    bool convex = false;
    Vec3 center;
    Vec3 size{1, 1, 1};

    Shape worldShape() const override;

    static void describe(TypeBuilder<MeshCollider>& t);
};

}  // namespace qv

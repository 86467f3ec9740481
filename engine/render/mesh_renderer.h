#pragma once
#include "engine/render/renderer.h"

namespace qv {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// A primitive mesh. `size` is its extent along x, y and z before the transform's scale
// (a plane lies flat in x-z, a quad stands in x-y facing -z; their thin axis is ignored);
// `center` shifts it within the object.
class MeshRenderer : public Renderer {
  public:
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1, 1, 1};
    Vec3 center;
    bool castShadows = true;

    // The world-space box around the mesh, rotation and scale included.
    Bounds bounds() const override;
    Bounds localBounds() const;

    static void describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace qv

/*
 * Computes the boxes of primitive meshes, first in object space from size and center, then in
 * world space from the transformed corners.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace qv {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.base<Renderer>();
    t.field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size)
        .field("center", &MeshRenderer::center)
        .field("castShadows", &MeshRenderer::castShadows);
}

Bounds MeshRenderer::localBounds() const {
    Vec3 half = size * 0.5f;
    // A flat mesh has no thickness whatever its size says: a plane of size (4, 1, 4) gets half
    // extents (2, 0, 2).
    if (mesh == MeshKind::Plane) half.y = 0;
    if (mesh == MeshKind::Quad) half.z = 0;
    return {center, half};
}

Bounds MeshRenderer::bounds() const {
    Bounds local = localBounds();
    Mat4 toWorld = transform()->localToWorld();
    Bounds world{toWorld.transformPoint(local.center), {}};
    // Bits 0, 1 and 2 of i pick the signs of x, y and z, so i = 5 is the corner (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? local.extents.x : -local.extents.x,
                    i & 2 ? local.extents.y : -local.extents.y,
                    i & 4 ? local.extents.z : -local.extents.z};
        world.encapsulate(toWorld.transformPoint(local.center + corner));
    }
    return world;
}

}  // namespace qv

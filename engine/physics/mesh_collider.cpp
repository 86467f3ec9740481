/*
 * Registers the mesh collider's fields, with a 0 to 10000 rule on size, and hands center and size
 * to worldBox() for its shape.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/field_rules.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace qv {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>()
        .field("convex", &MeshCollider::convex)
        .field("center", &MeshCollider::center)
        .field("size", &MeshCollider::size, rules::eachBetween(0, 1e4));
}

Shape MeshCollider::worldShape() const {
    return worldBox(center, size);
}

}  // namespace qv

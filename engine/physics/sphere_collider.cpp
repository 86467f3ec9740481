/*
 * Turns a ball given in its object's space into a round world-space shape, and registers its
 * centre and radius for reflection.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_rules.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace qv {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>()
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius, rules::between(0, 1e4));
}

Shape SphereCollider::worldShape() const {
    Vec3 s = transform()->lossyScale();
    // Magnitudes are compared, so a mirrored axis counts by size: scale (1, -3, 2) gives 3.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Shape::sphere(worldPoint(center), std::fabs(radius) * scale);
}

}  // namespace qv

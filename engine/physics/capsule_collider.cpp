/*
 * Registers the capsule's fields and builds its world shape, whose axis stays on world y whatever
 * the object's rotation.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_rules.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace qv {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius, rules::between(0, 1e4))
        .field("height", &CapsuleCollider::height, rules::between(0, 1e4));
}

Shape CapsuleCollider::worldShape() const {
    Vec3 s = transform()->lossyScale();
    float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.z));
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1 give 1 -
    // 0.5 = 0.5.
    float half = std::max(0.0f, std::fabs(height * s.y) * 0.5f - r);
    Vec3 c = worldPoint(center);
    return Shape::capsule(c - Vec3{0, half, 0}, c + Vec3{0, half, 0}, r);
}

}  // namespace qv

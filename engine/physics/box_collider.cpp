/*
 * Registers the box's fields, with a 0 to 10000 rule on each size component, and leaves the world
 * shape to Collider::worldBox.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/field_rules.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace qv {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>()
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size, rules::eachBetween(0, 1e4));
}

Shape BoxCollider::worldShape() const {
    return worldBox(center, size);
}

}  // namespace qv

/*
 * Registers the joint's body reference, anchor and two axes under their field names, and adds no
 * behaviour of its own.
 */
#include "engine/physics/character_joint.h"

#include "engine/core/reflection.h"
#include "engine/physics/rigidbody.h"

namespace qv {

void CharacterJoint::describe(TypeBuilder<CharacterJoint>& t) {
    t.field("connectedBody", &CharacterJoint::connectedBody)
        .field("anchor", &CharacterJoint::anchor)
        .field("axis", &CharacterJoint::axis)
        .field("swingAxis", &CharacterJoint::swingAxis);
}

}  // namespace qv

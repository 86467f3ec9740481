/*
 * Publishes an attack's fields to the reflection registry, pairing each name with a member
 * pointer, so code holding only a type description can reach them by name.
 */
#include "game/model/DamageObject.h"

namespace game {

// The strings are the lookup keys and are independent of the C++ names: renaming a member is
// harmless as long as its string stays, while changing a string loses whatever still uses the old
// one.
void DamageObject::describe(qv::TypeBuilder<DamageObject>& t) {
    t.field("animTrigger", &DamageObject::animTrigger)
        .field("damage", &DamageObject::damage)
        .field("duration", &DamageObject::duration)
        .field("comboResetTime", &DamageObject::comboResetTime)
        .field("forwardForce", &DamageObject::forwardForce)
        .field("knockBackForce", &DamageObject::knockBackForce)
        .field("hitSFX", &DamageObject::hitSFX)
        .field("knockDown", &DamageObject::knockDown)
        .field("slowMotionEffect", &DamageObject::slowMotionEffect)
        .field("DefenceOverride", &DamageObject::DefenceOverride)
        .field("Zoom", &DamageObject::Zoom)
        .field("isGroundAttack", &DamageObject::isGroundAttack)
        .field("animationClip", &DamageObject::animationClip)
        .field("animationSpeed", &DamageObject::animationSpeed)
        .field("CollSize", &DamageObject::CollSize)
        .field("collDistance", &DamageObject::collDistance)
        .field("collHeight", &DamageObject::collHeight)
        .field("hitTime", &DamageObject::hitTime)
        .field("inflictor", &DamageObject::inflictor);
}

}  // namespace game

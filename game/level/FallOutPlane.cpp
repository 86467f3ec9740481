/*
 * Clears away whatever enters the trigger, judging it by the root of the collider's hierarchy: a
 * player is frozen and drained of health but kept, and anything else is destroyed, an enemy after
 * its Death has run.
 */
#include "game/level/FallOutPlane.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/units/EnemyAI.h"
#include "game/units/HealthSystem.h"

namespace game {

void FallOutPlane::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* fallen = other.transform()->root()->gameObject();
    if (fallen->compareTag("Player")) {
        // Kept (its death runs on it) but held still, out of sight below the stage.
        if (auto* body = fallen->getComponent<qv::Rigidbody>()) {
            body->setVelocity(qv::Vec3::zero());
            body->isKinematic = true;
        }
        if (auto* health = fallen->getComponent<HealthSystem>(); health && !health->isDead()) {
            // Invulnerability is lifted before the blow, which equals the health left: 35 points
            // take a blow of 35.
            health->invulnerable = false;
            health->SubstractHealth(health->CurrentHp);
        }
        return;
    }
    // Death has to run before destroy; the isDead check keeps an enemy already dying from dying
    // twice.
    if (auto* enemy = fallen->getComponent<EnemyAI>(); enemy && !enemy->isDead) enemy->Death();
    runtime().destroy(fallen);
}

void FallOutPlane::describe(qv::TypeBuilder<FallOutPlane>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game

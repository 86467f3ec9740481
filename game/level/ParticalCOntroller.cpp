/*
 * Filters what touches the trigger by tag, living state and visibility, then sends "Death" by name
 * to what is left.
 */
#include "game/level/ParticalCOntroller.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/units/EnemyAI.h"

namespace game {

void ParticalCOntroller::onTriggerStay(qv::Collider& other) {
    qv::GameObject* enemy = other.gameObject();
    if (enemy->tag != "Enemy") return;
    const EnemyAI* ai = enemy->getComponent<EnemyAI>();
    // The callback repeats during contact, so enemies already marked dead are skipped.
    if (!ai || ai->isDead) return;
    const qv::Renderer* mesh = ai->mesh.get();
    if (!mesh || !mesh->isVisible()) return;
    enemy->sendMessage("Death");
}

void ParticalCOntroller::describe(qv::TypeBuilder<ParticalCOntroller>& t) {
    t.base<qv::Behaviour>();
}

}  // namespace game

/*
 * Finds the wave system by tag once, in start, and keeps the reference for later entries. When a
 * collider tagged Player enters, it asks that system for a spawn check, hides the hand pointer and
 * enables this object's own animator. No flag marks the volume as used, so each entry repeats all
 * three.
 */
#include "game/level/AreaColliderTrigger.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/level/EnemyWave_System.h"
#include "game/level/scene_switches.h"

namespace game {

void AreaColliderTrigger::start() {
    if (qv::GameObject* waves = runtime().findWithTag("wavesystem"))
        Wave_System = qv::Ref<EnemyWave_System>(waves->getComponent<EnemyWave_System>());
}

void AreaColliderTrigger::onTriggerEnter(qv::Collider& other) {
    qv::log::dev("triggered");
    if (!other.gameObject()->compareTag("Player")) return;
    if (EnemyWave_System* waves = Wave_System.get()) waves->Check_For_EnemySpawn(true);
    hideHandPointer(runtime());
    if (auto* animator = getComponent<qv::Animator>()) animator->setEnabled(true);
}

void AreaColliderTrigger::describe(qv::TypeBuilder<AreaColliderTrigger>& t) {
    t.base<qv::Behaviour>();
    t.field("Wave_System", &AreaColliderTrigger::Wave_System);
}

}  // namespace game

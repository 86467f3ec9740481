/*
 * Drops an item when Death is called: the item is created at once, and a coroutine on this
 * component gives it its upward speed one physics step later. An empty reference means no drop.
 */
#include "game/player/SpawnItemOnDestroy.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"

namespace game {

void SpawnItemOnDestroy::Death() {
    if (itemToSpawn.empty()) return;
    qv::GameObject* item = qv::Assets::of(runtime()).instantiate(
        itemToSpawn.name, transform()->position() + SpawnOffset);
    if (item) startCoroutine(toss(qv::Ref<qv::GameObject>(item)));
}

qv::Routine SpawnItemOnDestroy::toss(qv::Ref<qv::GameObject> item) {
    co_await qv::nextPhysicsStep();
    // The item is looked up again because it may have been destroyed during the wait. The velocity
    // is replaced, so the toss is straight up.
    if (qv::GameObject* it = item.get())
        if (auto* body = it->getComponent<qv::Rigidbody>()) body->setVelocity({0, spawnUpForce, 0});
}

void SpawnItemOnDestroy::describe(qv::TypeBuilder<SpawnItemOnDestroy>& t) {
    t.base<qv::Behaviour>();
    t.field("itemToSpawn", &SpawnItemOnDestroy::itemToSpawn)
        .field("SpawnOffset", &SpawnItemOnDestroy::SpawnOffset)
        .field("spawnUpForce", &SpawnItemOnDestroy::spawnUpForce);
    t.method("Death", &SpawnItemOnDestroy::Death);
}

}  // namespace game

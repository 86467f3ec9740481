/*
 * Answers a blow by playing a sound, putting broken pieces in the object's place and perhaps
 * throwing out an item. The attack record serves only to find the attacker's side; its damage is
 * not read, so one hit is enough.
 */
#include "game/player/BreakableObject.h"

#include "engine/content/assets.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "game/model/GlobalAudioPlayer.h"

namespace game {

void BreakableObject::start() {
    // The player's hit test looks for blows' targets on this layer.
    gameObject()->layer = qv::LayerTable::nameToLayer("DestroyableObject");
}

void BreakableObject::Hit(DamageObjectRef DO) {
    qv::Runtime& rt = runtime();
    qv::Assets& assets = qv::Assets::of(rt);
    const qv::Vec3 here = transform()->position();
    GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, here);
    if (qv::GameObject* pieces = assets.instantiate(destroyedGO.name, here))
        if (qv::GameObject* from = DO ? DO->inflictor.get() : nullptr; orientToImpactDir && from) {
            // With the attacker at x 5 and the object at x 2, side is 1 and the pieces look along
            // forward(); an attacker at a smaller or equal x turns them the opposite way.
            const float side = from->transform()->position().x > here.x ? 1.0f : -1.0f;
            pieces->transform()->setRotation(qv::Quat::lookRotation(qv::Vec3::forward() * side));
        }
    // spawnChance works as a percentage: at 30 a roll of 29 drops the item and a roll of 30 does
    // not, and at 0 nothing drops.
    if (!spawnItem.empty() && static_cast<float>(rt.random().range(0, 100)) < spawnChance)
        if (qv::GameObject* item = assets.instantiate(spawnItem.name, here))
            if (auto* body = item->getComponent<qv::Rigidbody>())
                body->setVelocity(qv::Vec3::up() * 8);
    // Without destroyOnHit the object stays, and every further blow spawns pieces and rolls for an
    // item again.
    if (destroyOnHit) rt.destroy(gameObject());
}

void BreakableObject::describe(qv::TypeBuilder<BreakableObject>& t) {
    t.base<qv::Behaviour>();
    t.field("hitSFX", &BreakableObject::hitSFX)
        .field("destroyedGO", &BreakableObject::destroyedGO)
        .field("orientToImpactDir", &BreakableObject::orientToImpactDir)
        .field("spawnItem", &BreakableObject::spawnItem)
        .field("spawnChance", &BreakableObject::spawnChance)
        .field("destroyOnHit", &BreakableObject::destroyOnHit);
}

}  // namespace game

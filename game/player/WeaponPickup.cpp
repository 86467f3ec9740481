/*
 * Lets a player unit collect a weapon by walking into its trigger. Entering sends the unit
 * messages naming this object, and the unit is expected to answer with OnPickup, which hands over
 * the weapon and destroys the pick-up. playerinRange remembers who was told, so a second player
 * entering meanwhile is ignored.
 */
#include "game/player/WeaponPickup.h"

#include "game/player/PlayerCombat.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/model/GlobalAudioPlayer.h"

namespace game {

void WeaponPickup::start() {
    Players.clear();
    for (qv::GameObject* player : runtime().findGameObjectsWithTag("Player"))
        Players.emplace_back(player);
    mesh = getComponentInChildren<qv::Renderer>();
}

void WeaponPickup::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* unit = other.gameObject();
    if (!unit->compareTag("Player") || playerinRange) return;
    playerinRange = unit;
    // The item is announced before the request to interact, so a receiver that stores it has it at
    // hand when asked.
    unit->sendMessage("ItemInRange", gameObject());
    unit->sendMessage("interactWithItem");
}

void WeaponPickup::onTriggerExit(qv::Collider& other) {
    qv::GameObject* unit = other.gameObject();
    if (!unit->compareTag("Player")) return;
    unit->sendMessage("ItemOutOfRange", gameObject());
    playerinRange.reset();
}

void WeaponPickup::OnPickup(qv::GameObject* player) {
    qv::Runtime& rt = runtime();
    qv::Assets::of(rt).instantiate(pickupEffect.name, transform()->position());
    GlobalAudioPlayer::PlaySFX(SFX);
    // A null player still gets the effect and sound and uses up the pick-up; only the handing over
    // is skipped.
    if (player) GiveWeaponToPlayer(*player);
    rt.destroy(gameObject());
}

void WeaponPickup::GiveWeaponToPlayer(qv::GameObject& player) {
    auto* combat = player.getComponent<PlayerCombat>();
    // A unit without PlayerCombat receives nothing, though OnPickup() removes the pick-up all the
    // same.
    if (!combat) return;
    // The weapon lying here, when it is one; otherwise the fighter's own gun.
    combat->equipWeapon(weapon ? weapon : combat->Gun);
}

void WeaponPickup::describe(qv::TypeBuilder<WeaponPickup>& t) {
    t.base<qv::Behaviour>();
    t.field("weapon", &WeaponPickup::weapon)
        .field("ANim_Trigger", &WeaponPickup::ANim_Trigger)
        .field("SFX", &WeaponPickup::SFX)
        .field("pickupEffect", &WeaponPickup::pickupEffect)
        .field("pickUpRange", &WeaponPickup::pickUpRange)
        .field("Players", &WeaponPickup::Players)
        .field("playerinRange", &WeaponPickup::playerinRange)
        .field("mesh", &WeaponPickup::mesh);
    // EnemyAI::pickupItem() calls this through a message, so the text must stay equal to the name
    // sent there.
    t.method("OnPickup", &WeaponPickup::OnPickup);
}

}  // namespace game

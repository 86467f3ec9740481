/*
 * Heals a player who reaches the pick-up, then plays the effect and sound and destroys the object.
 * Reach is found in two ways, by trigger contact and by a distance test over the players gathered
 * in start; both end in AddHealthToPlayer, where collected_ lets one call through.
 */
#include "game/player/HealthPickup.h"

#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "game/level/GameManager.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/units/HealthSystem.h"

namespace game {

// A player spawned after this is not in the list and can collect by trigger contact alone.
void HealthPickup::start() {
    Players.clear();
    for (qv::GameObject* player : runtime().findGameObjectsWithTag("Player"))
        Players.emplace_back(player);
}

// The range is exclusive and height counts: with pickUpRange 1, a player 0.9 away collects and one
// exactly 1 away does not.
void HealthPickup::lateUpdate() {
    for (const auto& ref : Players)
        if (qv::GameObject* player = ref.get())
            if (qv::Vec3::distance(player->transform()->position(), transform()->position()) <
                pickUpRange)
                AddHealthToPlayer(player);
}

void HealthPickup::onTriggerEnter(qv::Collider& other) {
    if (other.gameObject()->compareTag("Player")) AddHealthToPlayer(other.gameObject());
}

void HealthPickup::AddHealthToPlayer(qv::GameObject* player) {
    // Taken once, however many ways it is reached in the frame.
    if (collected_ || !player) return;
    // Set before healing because the loop in lateUpdate goes on to the next player, who may be in
    // range too.
    collected_ = true;
    if (auto* health = player->getComponent<HealthSystem>())
        health->AddHealth(RestoreHP);
    else
        qv::log::dev("no health system found on GameObject '" + player->name + "'.");
    qv::Runtime& rt = runtime();
    const qv::Vec3 here = transform()->position();
    qv::Assets::of(rt).instantiate(pickupEffect.name, here);
    GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, here);
    // Cleared even if no HealthSystem was found, since the pick-up is used up either way.
    GameManager::health_power_exist = false;
    rt.destroy(gameObject());
}

void HealthPickup::describe(qv::TypeBuilder<HealthPickup>& t) {
    t.base<qv::Behaviour>();
    t.field("RestoreHP", &HealthPickup::RestoreHP)
        .field("pickupSFX", &HealthPickup::pickupSFX)
        .field("pickupEffect", &HealthPickup::pickupEffect)
        .field("pickUpRange", &HealthPickup::pickUpRange)
        .field("Players", &HealthPickup::Players);
    t.method("AddHealthToPlayer", &HealthPickup::AddHealthToPlayer);
}

}  // namespace game

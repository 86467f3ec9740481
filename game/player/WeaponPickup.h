#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/player/Weapon.h"

namespace qv {
class Collider;
class Renderer;
}  // namespace qv

namespace game {

// A weapon lying in the level: touching it tells the unit that it is in range and asks it to
// pick it up; picking it up shows the effect, plays the sound and removes the pick-up.
class WeaponPickup : public qv::Behaviour {
  public:
    WeaponRef weapon;
    std::string ANim_Trigger = "PickUpRock";
    std::string SFX;
    qv::TemplateRef pickupEffect;
    float pickUpRange = 1.0f;
    std::vector<qv::Ref<qv::GameObject>> Players;
    qv::Ref<qv::GameObject> playerinRange;
    qv::Ref<qv::Renderer> mesh;

    void start() override;
    void onTriggerEnter(qv::Collider& other) override;
    void onTriggerExit(qv::Collider& other) override;

    void OnPickup(qv::GameObject* player);
    void GiveWeaponToPlayer(qv::GameObject& player);

    static void describe(qv::TypeBuilder<WeaponPickup>& t);
};

}  // namespace game

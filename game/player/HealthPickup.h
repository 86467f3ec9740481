#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace qv {
class Collider;
}  // namespace qv

namespace game {

// A health pick-up lying in the level: a player who touches it, or comes within pickUpRange,
// gets RestoreHP back; then the level may drop another one.
class HealthPickup : public qv::Behaviour {
  public:
    int RestoreHP = 1;
    std::string pickupSFX;
    qv::TemplateRef pickupEffect;
    float pickUpRange = 1.0f;
    std::vector<qv::Ref<qv::GameObject>> Players;

    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(qv::Collider& other) override;

    void AddHealthToPlayer(qv::GameObject* player);

    static void describe(qv::TypeBuilder<HealthPickup>& t);

  private:
    bool collected_ = false;
};

}  // namespace game

#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "game/model/DIRECTION.h"
#include "game/model/DamageObject.h"

namespace qv {
class Collider;
}  // namespace qv

namespace game {

// A thrown knife, stone or bullet: it flies along x and deals its blow to the first unit it
// meets. Enemies are hit only when on screen and near the player.
class Projectile : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Player;
    float speed = 10;
    DIRECTION direction = DIRECTION::Right;
    bool destroyOnHit = false;
    qv::TemplateRef EffectOnSpawn;
    DamageObjectRef damage;
    // Who threw or fired it: it never hits them, nor their own side.
    qv::Ref<qv::GameObject> thrower;

    void start() override;
    void onTriggerEnter(qv::Collider& other) override;

    void SetDamage(DamageObjectRef d) { damage = std::move(d); }

    static void describe(qv::TypeBuilder<Projectile>& t);

  private:
    void hitUnit(qv::GameObject& unit);
};

}  // namespace game

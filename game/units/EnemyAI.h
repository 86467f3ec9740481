#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "game/player/Weapon.h"
#include "game/units/EnemyActions.h"

namespace qv {
class Collider;
class Renderer;
}  // namespace qv

namespace game {

// The decision layer of an enemy: every frame it measures the distance to the target, sorts
// it into a range band and, following its tactic, walks in, keeps its distance, attacks or
// waits. It also spreads the enemies over the stage's depth and carries out the death.
class EnemyAI : public EnemyActions {
  public:
    // Read every frame, first, next to the base's fields read every frame.
    bool enableAI = false;
    bool Allow_Move_Back = false;
    bool Is_Equip = false;
    std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};
    bool isBoss = false;
    qv::Ref<qv::GameObject> BulletSpawnPos;
    qv::Ref<qv::Renderer> mesh;
    qv::Ref<qv::GameObject> Partical_For_Magic_Kick;
    qv::Ref<qv::GameObject> itemInRange;
    qv::Ref<qv::Transform> weaponBone;
    WeaponRef currentWeapon;
    float Min_Dist_Throw = 5;
    bool Allow_Cross_Wall_Enemy = false;
    qv::Ref<qv::GameObject> PlayerWeapon;

    void start() override;
    void update() override;
    void fixedUpdate() override { OnFixedUpdate(); }
    void lateUpdate() override { OnLateUpdate(); }
    void onTriggerEnter(qv::Collider& other) override;
    void onTriggerExit(qv::Collider& other) override;

    RANGE GetDistanceToTarget();
    void AI();
    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    void SetZSpread();
    void Death();

    // Carried and caught items.
    void equipWeapon(WeaponRef weapon);
    WeaponRef GetCurrentWeapon() const { return currentWeapon; }
    void Check_Distance_Throw();
    void ItemInRange(qv::GameObject* item);
    void ItemOutOfRange(qv::GameObject* item);
    void interactWithItem();
    void pickupItem();

    static void describe(qv::TypeBuilder<EnemyAI>& t);

  private:
    // Records authored in a template are shared by all its copies; each enemy takes its own,
    // so that the inflictor one enemy writes, or its worn-out weapon, never reaches another.
    void ownRecords();
    // Content without the attacks an enemy needs is reported, naming the enemy.
    void reportMissingAttacks() const;
};

// Switches the decision layer of every enemy in the scene on or off.
void setEnemyAIsEnabled(qv::Runtime& rt, bool on);

}  // namespace game

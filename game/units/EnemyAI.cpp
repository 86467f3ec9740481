/*
 * Decides each frame what an enemy does, while the base class EnemyActions carries it out.
 * update() sorts the target into a range band, and AI() combines that band with the tactic to
 * walk, attack or stand. Item messages and triggers lead to a held weapon, which is thrown once
 * the target is near enough. enableAI is the shared switch: grabs, throws and death turn it off
 * here and in EnemyActions. start() must copy the shared records before anything writes to them.
 */
#include "game/units/EnemyAI.h"

#include <cmath>
#include <string>

#include "engine/content/assets.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/player/PlayerCombat.h"
#include "game/player/WeaponPickup.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

bool isThrownItem(const qv::GameObject& go) {
    return go.compareTag("Knife") || go.compareTag("Stone");
}

// The part of a thrown object that carries its WeaponPickup.
qv::GameObject* pickupPartOf(const qv::GameObject& thrown) {
    qv::Transform* child = thrown.transform()->getChild(0);
    return child ? child->gameObject() : nullptr;
}

}  // namespace

// Only the flag changes here; each enemy reacts in its next update(), where a switched-off one is
// sent to Ready().
void setEnemyAIsEnabled(qv::Runtime& rt, bool on) {
    for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy"))
        if (auto* ai = enemy->getComponent<EnemyAI>()) ai->enableAI = on;
}

void EnemyAI::start() {
    ownRecords();
    reportMissingAttacks();
    auto& list = EnemyManager::enemyList.get();
    list.emplace_back(gameObject());
    // For now ZSpread holds this enemy's index in the list: the third to start gets 2.
    // SetZSpread() turns the index into a distance.
    ZSpread = static_cast<float>(list.size()) - 1;
    // Later, so that enemies starting together are all counted.
    invoke("SetZSpread", 0.1f);
    // The factors multiply the enemy's own fields, so this belongs in start() and must not be
    // repeated.
    if (randomizeValues) SetRandomValues();
    OnStart();
    // The health bar heard this enemy's start before its name was chosen: tell it again.
    if (pickARandomName)
        if (auto* health = getComponent<HealthSystem>()) health->SendHealthUpdateEvent();
}

void EnemyAI::ownRecords() {
    // ATTACK() writes inflictor and knockDown into these records. Null entries are left as they
    // are.
    for (auto& attack : AttackList)
        if (attack) attack = std::make_shared<DamageObject>(*attack);
    if (!currentWeapon) return;
    // Copying the Weapon copies only the pointer to its blow, which is why the blow is cloned
    // separately below.
    currentWeapon = std::make_shared<Weapon>(*currentWeapon);
    if (auto& blow = currentWeapon->damageObject) blow = std::make_shared<DamageObject>(*blow);
    // A weapon armed in the template is held by the template's hand object.
    if (PlayerWeapon) currentWeapon->handObject = PlayerWeapon;
}

// Only logs, so the enemy still runs: ATTACK() returns on an empty list and leaves out the boss's
// fourth attack when there are fewer than four.
void EnemyAI::reportMissingAttacks() const {
    const std::string who = "EnemyAI on '" + gameObject()->name + "': ";
    if (AttackList.empty()) {
        qv::log::error(who + "AttackList is empty, so the enemy never attacks");
    } else if (isBoss && AttackList.size() < 4) {
        qv::log::error(who +
                       "a boss needs at least four attacks (the fourth plays with every "
                       "attack), AttackList has " +
                       std::to_string(AttackList.size()));
    }
}

void EnemyAI::update() {
    // An enemy that is switched off or has no target goes back to idle every frame, and the return
    // also skips the throw check at the end.
    if (!target || !enableAI) {
        Ready();
        return;
    }
    range = GetDistanceToTarget();
    if (!isDead && enableAI) {
        // The first sighting only sets targetSpotted, so AI() starts on a later frame. The flag is
        // not cleared here when the target moves out of sight again.
        if (inState(ActiveAIStates) && targetSpotted) {
            AI();
        } else if (distanceToTarget.magnitude() < sightDistance) {
            targetSpotted = true;
        }
    }
    if (Is_Equip) Check_Distance_Throw();
}

// Sorts the target by its distance along x; depth matters only for being level and for the far
// limit. The tests run from near to far and the first match wins. With attack 2, close 3, mid 4
// and far 6 on flat ground, x 3.5 is CLOSERANGE. At x 5 the band is MIDRANGE, but with z 4 added
// the straight distance is 6.4, which gives FARRANGE.
RANGE EnemyAI::GetDistanceToTarget() {
    qv::GameObject* goal = target.get();
    if (!goal) return RANGE::FARRANGE;
    distanceToTarget = goal->transform()->position() - transform()->position();
    distance = distanceToTarget.magnitude();
    const float ax = std::abs(distanceToTarget.x);
    const float az = std::abs(distanceToTarget.z);
    // Half of hitZRange is also the half depth of the box in CheckForHit(), so a target that is
    // not level counts as CLOSERANGE even when x is near enough.
    const bool levelInDepth = az < hitZRange / 2;
    if (Allow_Move_Back && ax < Min_Distance_To_MoveBack && levelInDepth) return RANGE::MOVEBACK;
    if (ax <= attackRangeDistance) return levelInDepth ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (ax < midRangeDistance) return RANGE::CLOSERANGE;
    if (ax > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

void EnemyAI::AI() {
    qv::GameObject* goal = target.get();
    LookAtTarget(goal ? goal->transform() : nullptr);
    if (Allow_Move_Back && range == RANGE::MOVEBACK) {
        // When the target is nearer than attackRangeDistance, WalkTo() takes its backward branch
        // and the enemy steps away.
        WalkTo(attackRangeDistance, 0);
        return;
    }
    // The medium, far and standstill tactics match neither line below and are handled at the end
    // of the method.
    if (range != RANGE::ATTACKRANGE) {
        if (enemyTactic == ENEMYTACTIC::ENGAGE) WalkTo(attackRangeDistance, 0);
        if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) WalkTo(closeRangeDistance, RangeMarging);
    } else if (!cliffSpotted) {
        // A target without a combat component can always be hit.
        bool targetHittable = true;
        if (auto* combat = goal ? goal->getComponent<PlayerCombat>() : nullptr)
            targetHittable = combat->Can_Get_Hit;
        // Picked_Item holds back ordinary attacks while an item is carried; the carried weapon is
        // used by throwing it, through Check_Distance_Throw().
        if (now() - lastAttackTime > attackInterval && targetHittable && !Picked_Item) {
            ATTACK();
        } else {
            Ready();
        }
        // In attack range, with no cliff noted, the tactic plays no part: every tactic attacks or
        // waits here.
        return;
    } else if (enemyTactic == ENEMYTACTIC::KEEPCLOSEDISTANCE) {
        WalkTo(closeRangeDistance, 0);
    }
    if (enemyTactic == ENEMYTACTIC::KEEPMEDIUMDISTANCE) WalkTo(midRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::KEEPFARDISTANCE) WalkTo(farRangeDistance, RangeMarging);
    if (enemyTactic == ENEMYTACTIC::STANDSTILL) Ready();
}

void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList->size());
    const qv::CapsuleCollider* body = capsule.get();
    const float r = body ? body->radius : 0.0f;
    // Centres the row of enemies on the target's depth, one body width apart times the multiplier.
    // Three enemies of radius 0.5 and multiplier 1 turn indexes 0, 1, 2 into -1, 0, 1. The result
    // overwrites the index, so a second run would compute from the wrong value.
    ZSpread = zSpreadMultiplier * ((ZSpread - (n - 1) * 0.5f) * 2 * r);
    if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

void EnemyAI::Death() {
    // Only the first death counts the kill; a repeated "Death" must not count it again.
    const bool firstDeath = !isDead;
    // Ends pending calls and routines first, so that a Ready() already scheduled cannot bring the
    // enemy back to idle.
    stopEverything();
    enableAI = false;
    isDead = true;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("isDead", true);
    Move(qv::Vec3::zero(), 0);
    EnemyManager::RemoveEnemyFromList(gameObject());
    // Off its old layer, the body is no longer matched by a hit mask built from the "Enemy" layer
    // name.
    gameObject()->layer = qv::LayerTable::nameToLayer("Default");
    // Reads the state from before the death, so it must come ahead of the assignment below. An
    // enemy already lying down plays the ground hit instead of falling again.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        startCoroutine(GroundHit());
    } else {
        setAnimatorTrigger("Death");
    }
    playSFXHere("EnemyDeath");
    enemyState = UNITSTATE::DEATH;
    if (firstDeath) DestroyUnit();
    if (UnitAnimator* a = animator.get()) startCoroutine(a->FlickerCoroutine(2));
}

void EnemyAI::equipWeapon(WeaponRef weapon) {
    currentWeapon = weapon;
    if (!weapon) return;
    // Written into the weapon's own record, so whoever else holds that record sees this enemy as
    // the inflictor.
    if (weapon->damageObject) weapon->damageObject->inflictor = gameObject();
    if (weapon->playerHandPrefab.empty()) return;
    qv::Runtime& rt = runtime();
    qv::GameObject* held =
        qv::Assets::of(rt).instantiate(weapon->playerHandPrefab.name, weaponBone.get());
    if (!held) return;
    // These flags are set only once a hand object exists. Picked_Item stops ordinary attacks and
    // Is_Equip makes update() look for a chance to throw.
    Picked_Item = true;
    PlayerWeapon = held;
    weapon->handObject = PlayerWeapon;
    Is_Equip = true;
}

void EnemyAI::Check_Distance_Throw() {
    qv::GameObject* goal = target.get();
    if (!goal || !currentWeapon) return;
    if (qv::Vec3::distance(goal->transform()->position(), transform()->position()) <
        Min_Dist_Throw) {
        // Cleared before the throw so that update() does not throw again in the next frame.
        Is_Equip = false;
        Throw_Weapon();
    }
}

void EnemyAI::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* thrown = other.gameObject();
    if (!isThrownItem(*thrown) || Is_Equip) return;
    itemInRange = pickupPartOf(*thrown);
    // Caught in half the cases; a caught item can no longer hit.
    if (runtime().random().range(0, 10) <= 4) {
        other.setEnabled(false);
        interactWithItem();
    }
}

void EnemyAI::onTriggerExit(qv::Collider& other) {
    qv::GameObject* thrown = other.gameObject();
    if (isThrownItem(*thrown)) ItemOutOfRange(pickupPartOf(*thrown));
}

void EnemyAI::ItemInRange(qv::GameObject* item) {
    itemInRange = item;
}

void EnemyAI::ItemOutOfRange(qv::GameObject* item) {
    // Only the remembered item is forgotten, so an older item leaving does not erase a newer one.
    if (itemInRange == item) itemInRange.reset();
}

void EnemyAI::interactWithItem() {
    qv::GameObject* item = itemInRange.get();
    if (!item) return;
    if (auto* pickup = item->getComponent<WeaponPickup>()) setAnimatorTrigger(pickup->ANim_Trigger);
    // Though requested first, Ready() runs 0.1 s after pickupItem(), which ends the pick-up
    // animation once the item is taken.
    invoke("Ready", 0.3f);
    invoke("pickupItem", 0.2f);
}

void EnemyAI::pickupItem() {
    // The item can disappear during the 0.2 s wait, so the reference is looked up again.
    if (qv::GameObject* item = itemInRange.get()) item->sendMessage("OnPickup", gameObject());
}

void EnemyAI::describe(qv::TypeBuilder<EnemyAI>& t) {
    t.base<EnemyActions>();
    t.field("isBoss", &EnemyAI::isBoss)
        .field("BulletSpawnPos", &EnemyAI::BulletSpawnPos)
        .field("enableAI", &EnemyAI::enableAI)
        .field("mesh", &EnemyAI::mesh)
        .field("Partical_For_Magic_Kick", &EnemyAI::Partical_For_Magic_Kick)
        .field("itemInRange", &EnemyAI::itemInRange)
        .field("weaponBone", &EnemyAI::weaponBone)
        .field("currentWeapon", &EnemyAI::currentWeapon)
        .field("Min_Dist_Throw", &EnemyAI::Min_Dist_Throw)
        .field("ActiveAIStates", &EnemyAI::ActiveAIStates)
        .field("Allow_Move_Back", &EnemyAI::Allow_Move_Back)
        .field("Allow_Cross_Wall_Enemy", &EnemyAI::Allow_Cross_Wall_Enemy)
        .field("PlayerWeapon", &EnemyAI::PlayerWeapon)
        .field("Is_Equip", &EnemyAI::Is_Equip);
    // SetZSpread and pickupItem are started by invoke() with these texts; renaming one means
    // changing both places.
    t.method("SetZSpread", &EnemyAI::SetZSpread)
        .method("Death", &EnemyAI::Death)
        .method("AI", &EnemyAI::AI)
        .method("Check_Distance_Throw", &EnemyAI::Check_Distance_Throw)
        .method("ItemInRange", &EnemyAI::ItemInRange)
        .method("ItemOutOfRange", &EnemyAI::ItemOutOfRange)
        .method("interactWithItem", &EnemyAI::interactWithItem)
        .method("pickupItem", &EnemyAI::pickupItem);
}

}  // namespace game

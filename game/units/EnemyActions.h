#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/math/vec.h"
#include "game/level/IngameGui.h"
#include "game/model/DIRECTION.h"
#include "game/model/DamageObject.h"
#include "game/model/IDamagable.h"
#include "game/model/UNITSTATE.h"
#include "game/units/ENEMYTACTIC.h"
#include "game/units/RANGE.h"

namespace qv {
class CapsuleCollider;
class Rigidbody;
}  // namespace qv

namespace game {

class EnemyAI;
class UnitAnimator;

// The base of every enemy: its tuning and run-time state, and the actions the decision layer
// strings together (walk, turn, attack, hit test, ready), the reactions to blows and the
// handling of a carried weapon. Movement is requested as a velocity that the next physics
// step applies.
class EnemyActions : public qv::Behaviour, public IDamagable<DamageObjectRef> {
  public:
    // Raised with the enemy's root object when an enemy dies.
    inline static qv::ClassEvent<qv::GameObject*> OnUnitDestroy;

    std::vector<DamageObjectRef> AttackList;
    bool PickRandomAttack = false;
    float defendChance = 0;
    float hitRecoveryTime = 0.4f;
    float standUpTime = 1.1f;
    bool canDefendDuringAttack = false;
    bool AttackPlayerAirborne = false;
    DamageObjectRef lastAttack;
    int AttackCounter = 0;
    bool canHitEnemies = false;
    bool canHitDestroyableObjects = false;
    bool pickARandomName = false;
    qv::TextAssetRef enemyNamesList;
    std::string enemyName;
    float KnockdownTimeout = 0;
    float KnockdownUpForce = 5;
    float KnockbackForce = 4;
    int HitLayerMask = 0;
    bool randomizeValues = true;
    float zSpreadMultiplier = 3;
    std::vector<UNITSTATE> HitableStates{UNITSTATE::ATTACK,  UNITSTATE::DEFEND, UNITSTATE::HIT,
                                         UNITSTATE::IDLE,    UNITSTATE::KICK,   UNITSTATE::PUNCH,
                                         UNITSTATE::STANDUP, UNITSTATE::WALK};
    std::vector<UNITSTATE> defendableStates{UNITSTATE::IDLE, UNITSTATE::WALK, UNITSTATE::DEFEND};
    // The in-level HUD's IngameGui component (found by its tag when the enemy starts).
    qv::Ref<IngameGui> ingameguiScript;
    qv::Ref<qv::GameObject> Joystick;
    float Min_Distance_For_KnockDown = 0;
    bool once = false;
    int count = 0;
    bool Allowed_Grab = true;
    int hitKnockDownCount = 0;
    float hitKnockDownResetTime = 2;
    float LastHitTime = 0;
    int KnockDownHits = 6;
    // What the decision layer reads every frame, kept together and last, next to EnemyAI's
    // own: a crowd's frame then reads a few cache lines of each enemy instead of all of it.
    qv::Ref<qv::GameObject> target;
    qv::Ref<UnitAnimator> animator;
    qv::Ref<qv::Rigidbody> rb;
    qv::Ref<qv::CapsuleCollider> capsule;
    std::vector<UNITSTATE> NoMovementStates{UNITSTATE::DEATH,  UNITSTATE::ATTACK,
                                            UNITSTATE::DEFEND, UNITSTATE::GROUNDHIT,
                                            UNITSTATE::HIT,    UNITSTATE::KNOCKDOWNGROUNDED,
                                            UNITSTATE::STANDUP};
    float hitZRange = 2;
    float attackRangeDistance = 1.4f;
    float closeRangeDistance = 2;
    float midRangeDistance = 3;
    float farRangeDistance = 4.5f;
    float RangeMarging = 1;
    float walkSpeed = 1.95f;
    float walkBackwardSpeed = 1.2f;
    float sightDistance = 10;
    float attackInterval = 1.2f;
    float rotationSpeed = 15;
    float lookaheadDistance = 0;
    float lastAttackTime = 0;
    float ZSpread = 0;
    float distance = 0;
    float Min_Distance_To_MoveBack = 0;
    int CollisionLayer = 0;
    RANGE range = RANGE::ATTACKRANGE;
    ENEMYTACTIC enemyTactic = ENEMYTACTIC::ENGAGE;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    bool ignoreCliffs = false;
    bool targetSpotted = false;
    bool cliffSpotted = false;
    bool wallspotted = false;
    bool isGrounded = false;
    bool isDead = false;
    bool updateVelocity = false;
    bool Picked_Item = false;
    bool Hard_Knockdown = false;
    qv::Vec3 moveDirection;
    qv::Vec3 fixedVelocity;
    qv::Vec3 distanceToTarget;

    void OnStart();
    void OnFixedUpdate();
    void OnLateUpdate();

    void Move(qv::Vec3 vector, float speed);
    void SetVelocity(qv::Vec3 velocity);
    void WalkTo(float proximityRange, float movementMargin);
    void LookAtTarget(qv::Transform* _target);
    void TurnToDir(DIRECTION dir);
    bool IsGrounded();
    bool WallSpotted();
    bool PitfallSpotted();
    void ATTACK();
    void CheckForHit();
    void Ready();
    void SetRandomValues();
    std::string GetRandomName();
    void DestroyUnit();

    // Hit reactions.
    void Hit(DamageObjectRef d) override;
    void Defend();
    void UpdateHitCounter();
    qv::Routine KnockDownSequence(qv::GameObject* inflictor);
    qv::Routine GroundHit();
    void ShowHitEffectAtPosition(qv::Vec3 pos, const DamageObject& d);

    // Carried weapons.
    void Throw_Weapon();
    void Enable_Enemies();
    qv::Routine destroyCurrentWeapon(float delay);
    void Leave_Item();
    void Destroy_Weapon();

    static void describe(qv::TypeBuilder<EnemyActions>& t);

  protected:
    // Only as the base of EnemyAI.
    EnemyActions() = default;
    EnemyAI& ai();
    float now() const;
    bool inState(const std::vector<UNITSTATE>& states) const;
    void setAnimatorTrigger(const std::string& name);
    void setMovementSpeed(float value);
    void playSFXHere(const std::string& sfx) const;
    // Grab blows pull the enemy to the player's grab point.
    void moveToGrabPoint();
    void setJoystickFlags(bool returnToStartPos, bool stopDuringGrab);
    // Stops this component's routines and timed calls and the model's routines.
    void stopEverything();

    // The hit reaction, step by step. The player's grab holds the enemy at the grab point and
    // its combo counts towards a knock-down: true when the blow ends there.
    bool heldByGrab(DamageObject& d);
    // A blow the enemy may block, and the throw of its defend chance.
    bool blocks(const DamageObject& d);
    // Knocked down by this blow (its own flag, enough hits in a row, or caught in the air).
    bool knocksDown(const DamageObject& d);
    // The blow's sound, effects and camera shake.
    void showBlow(const DamageObject& d, const qv::GameObject& attacker);
    void fallFrom(const DamageObject& d, qv::GameObject& attacker);
    void stagger(qv::GameObject& attacker);
    float physicsStep() const;
    float gravityY() const;
    // Starts the thrown weapon's wear-out, due that many real seconds from now.
    void wearOutIn(float realSeconds);

    // When the throw's pause ends (game time) and the thrown weapon goes (real time); -1 when
    // nothing is pending.
    float enemiesWakeAt_ = -1;
    float weaponGoesAt_ = -1;
};

}  // namespace game

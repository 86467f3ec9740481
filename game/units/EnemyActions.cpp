/*
 * Carries out what an enemy does: walking, striking, taking blows, falling and throwing its
 * weapon. enemyState is the hub: most methods set it, and the lists of states decide when moving,
 * blocking or being hit is possible. Movement is only requested in Move() or SetVelocity() and
 * reaches the body in the next physics step. Timed steps run as named calls or coroutines, and
 * Hit() stops them through stopEverything() before the enemy reacts. A strike runs from ATTACK()
 * through CheckForHit() to the victim's Hit(), with lastAttack carrying the blow between them.
 */
#include "game/units/EnemyActions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/assets.h"
#include "engine/core/field_rules.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/level/CamShake.h"
#include "game/level/CamShakeEffect.h"
#include "game/level/CamSlowMotionDelay.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/UnitState.h"
#include "game/model/fall_rest.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyAI.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

qv::Vec3 positionOf(const qv::GameObject& go) {
    return go.transform()->position();
}

// Attacks of the player's grab that the enemy can neither block nor stagger from.
bool isGrabBlow(const std::string& name) {
    return name == "GrabCombo" || name == "GRABCOMBOGRAB" || name == "GRABCOMBOHIT1" ||
           name == "GRABCOMBOHIT2";
}

// The two names added here cannot be blocked but can still stagger, because Hit() asks
// isGrabBlow() alone for that.
bool isUnblockable(const std::string& name) {
    return isGrabBlow(name) || name == "GRABCOMBOHIT3KNOCK" || name == "MAGICKICK";
}

}  // namespace

EnemyAI& EnemyActions::ai() {
    // Only EnemyAI is registered as a component, so every EnemyActions is one.
    return static_cast<EnemyAI&>(*this);
}

float EnemyActions::now() const {
    return static_cast<float>(runtime().time().time);
}

float EnemyActions::physicsStep() const {
    return runtime().time().fixedDeltaTime;
}

float EnemyActions::gravityY() const {
    return qv::PhysicsWorld::of(runtime()).gravity.y;
}

bool EnemyActions::inState(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), enemyState) != states.end();
}

void EnemyActions::setAnimatorTrigger(const std::string& name) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(name);
}

void EnemyActions::setMovementSpeed(float value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorFloat(a->parameters().movementSpeed, value);
}

void EnemyActions::playSFXHere(const std::string& sfx) const {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform()->position());
}

// If the player, its UnitState or the grab point is missing, the enemy stays where it is.
void EnemyActions::moveToGrabPoint() {
    qv::GameObject* player = runtime().findWithTag("Player");
    auto* state = player ? player->getComponent<UnitState>() : nullptr;
    if (qv::GameObject* point = state ? state->point_for_Grab.get() : nullptr)
        transform()->setPosition(positionOf(*point));
}

void EnemyActions::setJoystickFlags(bool returnToStartPos, bool stopDuringGrab) {
    qv::GameObject* outer = Joystick.get();
    if (auto* stick = outer ? outer->getComponent<UIJoystick>() : nullptr) {
        stick->returnToStartPos = returnToStartPos;
        stick->Stop_JoyStick_During_Grab = stopDuringGrab;
    }
}

void EnemyActions::stopEverything() {
    cancelInvoke();
    stopAllCoroutines();
    // The UnitAnimator runs routines of its own, which stopping this component's coroutines does
    // not reach.
    if (UnitAnimator* a = animator.get()) a->stopAllCoroutines();
    // A blow ends what the enemy was doing, not the pause it gave every enemy for its throw
    // nor the wearing out of the weapon it threw: those go on as timed.
    if (enemiesWakeAt_ >= 0) invoke("Enable_Enemies", std::max(0.0f, enemiesWakeAt_ - now()));
    // This deadline is on the unscaled clock, matching the real-time wait in
    // destroyCurrentWeapon(), while the one above is in game time. A negative value means nothing
    // is pending. If the weapon was due at 12.0 and the blow lands at 11.5, the wait restarts with
    // 0.5 s.
    if (weaponGoesAt_ >= 0)
        wearOutIn(
            std::max(0.0f, weaponGoesAt_ - static_cast<float>(runtime().time().unscaledTime)));
}

void EnemyActions::OnStart() {
    if (qv::GameObject* hud = runtime().findWithTag("ingamegui")) {
        ingameguiScript = hud->getComponent<IngameGui>();
        if (IngameGui* gui = ingameguiScript.get()) Joystick = gui->JoyStick_Obj_Outer;
    }
    // A practice stage has no HUD; its joystick is still the one to freeze during grabs.
    if (!Joystick) Joystick = runtime().findWithTag("JoyStick");
    if (pickARandomName) enemyName = GetRandomName();
    // A target set beforehand is kept; the tag search only fills an empty one.
    if (!target) target = runtime().findWithTag("Player");
    EnemyManager::getActiveEnemies();
    // Appends to the list, so a second OnStart() would add the state again.
    if (canDefendDuringAttack) defendableStates.push_back(UNITSTATE::ATTACK);
    std::vector<std::string> layers{"Player"};
    if (canHitEnemies) layers.emplace_back("Enemy");
    if (canHitDestroyableObjects) layers.emplace_back("DestroyableObject");
    // CheckForHit() looks only on these layers, so changing the canHit flags after the start has
    // no effect on whom the enemy strikes.
    HitLayerMask = static_cast<int>(qv::LayerTable::getMask(layers));
}

// Scales the current values in place: an attackInterval of 2 ends up between 1.4 and 3. Running it
// again would scale the scaled values and widen the spread.
void EnemyActions::SetRandomValues() {
    qv::Random& r = runtime().random();
    walkSpeed *= r.range(0.8f, 1.2f);
    walkBackwardSpeed *= r.range(0.8f, 1.2f);
    attackInterval *= r.range(0.7f, 1.5f);
    KnockdownTimeout *= r.range(0.7f, 1.5f);
    KnockdownUpForce *= r.range(0.8f, 1.2f);
    KnockbackForce *= r.range(0.7f, 1.5f);
}

std::string EnemyActions::GetRandomName() {
    const std::string* text =
        enemyNamesList.empty() ? nullptr : qv::Assets::of(runtime()).text(enemyNamesList.name);
    if (!text) {
        qv::log::dev(
            "no list of names was found, please create 'EnemyNames.txt' that contains a list of "
            "enemy names and put it in the 'Resources' folder.");
        return "";
    }
    std::vector<std::string> lines;
    std::string line;
    for (char c : *text) {
        // A "\r\n" ending closes a line twice and leaves an empty entry, which the draw below
        // passes over.
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line without a line break, and guarantees at least one entry, so the draw has a
    // valid index even for an empty text.
    lines.push_back(line);
    qv::Random& r = runtime().random();
    // The limit ends the search when the list holds only blank lines; the name is then empty.
    for (int draw = 0; draw < 100; ++draw) {
        const std::string& name = lines[r.range(0, static_cast<int>(lines.size()))];
        if (!name.empty()) return name;
    }
    return "";
}

// Stores a velocity for OnFixedUpdate(), so of several calls before a physics step the last one
// counts. In a state that bars movement, the vertical part is zeroed as well.
void EnemyActions::Move(qv::Vec3 vector, float speed) {
    if (inState(NoMovementStates)) {
        fixedVelocity = qv::Vec3::zero();
    } else {
        const float vy = rb ? rb->velocity().y : 0.0f;
        // The vertical speed is kept and one step of gravity added: at -1 with gravity -9.81 and a
        // step of 0.02 it becomes -1.1962. Only x and z follow the request.
        fixedVelocity = {vector.x * speed, vy + gravityY() * physicsStep(), vector.z * speed};
    }
    updateVelocity = true;
}

// Skips the NoMovementStates test that Move() makes, so a knock-down can throw the body whatever
// that list contains.
void EnemyActions::SetVelocity(qv::Vec3 velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void EnemyActions::OnFixedUpdate() {
    // Each request is applied once. Without a new one the body keeps the velocity that the physics
    // gives it.
    if (!updateVelocity) return;
    if (qv::Rigidbody* body = rb.get()) body->setVelocity(fixedVelocity);
    updateVelocity = false;
}

void EnemyActions::OnLateUpdate() {
    UnitAnimator* a = animator.get();
    qv::Animator* anim = a ? a->animator.get() : nullptr;
    if (!anim || !anim->applyRootMotion) return;
    qv::Transform* model = a->transform();
    const qv::Vec3 offset = model->localPosition();
    if (offset == qv::Vec3::zero()) return;
    // Root motion shifts the model within the unit. The shift is handed to the unit itself and
    // then cleared, otherwise the collider would stay behind and the same offset would be added
    // again next frame.
    transform()->translate(offset * facingSign(currentDirection));
    model->setLocalPosition(qv::Vec3::zero());
}

void EnemyActions::LookAtTarget(qv::Transform* _target) {
    if (!_target) return;
    // A target at a higher or equal x gives DIRECTION::Left; Hit() and KnockDownSequence() use the
    // same convention.
    currentDirection =
        transform()->position().x <= _target->position().x ? DIRECTION::Left : DIRECTION::Right;
    if (UnitAnimator* a = animator.get()) a->currentDirection = currentDirection;
    const qv::Quat goal =
        qv::Quat::lookRotation(qv::Vec3::forward() * facingSign(currentDirection));
    // rotationSpeed is in radians per second: 15 with a frame of 0.02 s allows 0.3 radians, about
    // 17 degrees.
    const float maxDegrees = rotationSpeed * runtime().time().deltaTime * qv::mathf::Rad2Deg;
    transform()->setRotation(qv::Quat::rotateTowards(transform()->rotation(), goal, maxDegrees));
}

// Turns at once, unlike the gradual LookAtTarget(), and leaves currentDirection unchanged, so
// callers that need both set it themselves.
void EnemyActions::TurnToDir(DIRECTION dir) {
    transform()->setRotation(qv::Quat::lookRotation(qv::Vec3::forward() * facingSign(dir)));
}

// Keeps the enemy within a band around the target. With proximityRange 3 and movementMargin 1 it
// walks in from 3 outwards, stands between 2 and 3, and backs off from 2 inwards. The test uses
// the distance stored by GetDistanceToTarget(), so that must have run earlier in the frame.
void EnemyActions::WalkTo(float proximityRange, float movementMargin) {
    qv::GameObject* goal = target.get();
    LookAtTarget(goal ? goal->transform() : nullptr);
    enemyState = UNITSTATE::WALK;
    if (!goal) return;
    float z = ZSpread;
    if (enemyTactic == ENEMYTACTIC::ENGAGE) z = std::clamp(ZSpread, 0.0f, attackRangeDistance);
    // Aims beside the target in depth, so that enemies do not queue in one line: with ZSpread 1
    // and a target at z 5, the enemy heads for z 4.
    const qv::Vec3 d = positionOf(*goal) - (transform()->position() + qv::Vec3{0, 0, z});
    // The checks stop at the first that fails, so in the air wallspotted and cliffSpotted keep
    // their earlier values, which AI() may still read. The wall and cliff probes follow
    // moveDirection, so it has to be set before this is called.
    auto clearAhead = [this] { return IsGrounded() && !WallSpotted() && !PitfallSpotted(); };
    auto stand = [this] {
        Move(qv::Vec3::zero(), 0);
        setMovementSpeed(0);
    };
    if (distance >= proximityRange) {
        moveDirection = {d.x, 0, d.z};
        if (clearAhead()) {
            Move(moveDirection.normalized(), walkSpeed);
            setMovementSpeed(rb ? rb->velocity().magnitude() : 0.0f);
            return;
        }
    }
    // Also reached when the enemy is too far away but its path is blocked: it then waits instead
    // of pushing on.
    if (distance > proximityRange - movementMargin) {
        stand();
        return;
    }
    // Backs off along x only, so retreating does not change its depth.
    moveDirection = {-d.x, 0, 0};
    if (clearAhead()) {
        Move(moveDirection.normalized(), walkBackwardSpeed);
        // A negative speed selects the backward walk.
        setMovementSpeed(rb ? -rb->velocity().magnitude() : 0.0f);
    } else {
        stand();
    }
}

bool EnemyActions::IsGrounded() {
    qv::CapsuleCollider* body = capsule.get();
    // Without a capsule the enemy counts as airborne, so WalkTo() makes it stand still.
    if (!body) return isGrounded = false;
    const qv::Bounds b = body->bounds();
    const qv::Vec3 bottom = b.center - qv::Vec3{0, b.extents.y - 0.1f, 0};
    // A little thinner than the body: bodies rest touching the walls they lean on, and a
    // wall beside an enemy in the air is not ground to land on.
    constexpr float kWallSkin = 0.05f;
    isGrounded = qv::PhysicsWorld::of(runtime()).checkCapsule(
        b.center, bottom, std::max(body->radius - kWallSkin, 0.0f),
        static_cast<uint32_t>(CollisionLayer));
    return isGrounded;
}

bool EnemyActions::WallSpotted() {
    qv::CapsuleCollider* body = capsule.get();
    if (!body) return wallspotted = false;
    // One sphere of the body's own radius is tested lookaheadDistance along the direction of
    // movement, so an obstacle closer than the sphere's near side is not covered by it.
    const qv::Vec3 probe =
        transform()->position() + body->center + moveDirection.normalized() * lookaheadDistance;
    wallspotted = qv::PhysicsWorld::of(runtime()).checkSphere(
        probe, body->radius, static_cast<uint32_t>(CollisionLayer));
    return wallspotted;
}

bool EnemyActions::PitfallSpotted() {
    qv::CapsuleCollider* body = capsule.get();
    if (ignoreCliffs || !body) return cliffSpotted = false;
    // Only the x share of the direction counts. With radius 0.4, lookaheadDistance 0.6 and a
    // direction whose x is 0.6, the probe stands 0.6 ahead; walking purely in depth, it stays at
    // the enemy's own x.
    const float ahead = (body->radius + lookaheadDistance) * moveDirection.normalized().x;
    const qv::Vec3 origin = transform()->position() + qv::Vec3{ahead, 0.3f, 0};
    // The ray starts 0.3 above the unit's position and is 1 long, so ground more than 0.7 below
    // that position counts as a cliff.
    cliffSpotted = !qv::PhysicsWorld::of(runtime()).raycast(origin, qv::Vec3::down(), 1.0f,
                                                            static_cast<uint32_t>(CollisionLayer));
    return cliffSpotted;
}

void EnemyActions::ATTACK() {
    qv::GameObject* goal = target.get();
    // Returns before any change, so a refused attack starts no interval and the enemy can try
    // again next frame.
    if (!AttackPlayerAirborne && goal)
        if (auto* movement = goal->getComponent<PlayerMovement>())
            if (movement->jumpInProgress) return;
    // The scene gives every enemy at least one attack; without one there is nothing to start.
    if (AttackList.empty()) return;
    enemyState = UNITSTATE::ATTACK;
    Move(qv::Vec3::zero(), 0);
    LookAtTarget(goal ? goal->transform() : nullptr);
    TurnToDir(currentDirection);
    const int n = static_cast<int>(AttackList.size());
    if (PickRandomAttack) AttackCounter = runtime().random().range(0, n - 1);
    // AttackCounter is a described field and may hold a number outside the list: 7 with three
    // attacks becomes 2.
    AttackCounter = std::clamp(AttackCounter, 0, n - 1);
    DamageObjectRef attack = AttackList[AttackCounter];
    if (!attack) return;
    if (goal &&
        std::abs(positionOf(*goal).x - transform()->position().x) < Min_Distance_For_KnockDown &&
        !attack->knockDown) {
        // A target this close is knocked down by an attack that normally would not do so. The flag
        // goes into the record itself, so Hard_Knockdown tells Ready() to take it back. Attacks
        // that already knock down are not marked and keep their setting.
        attack->knockDown = true;
        Hard_Knockdown = true;
    }
    setAnimatorTrigger(attack->animTrigger);
    // A boss plays its fourth attack along with every attack.
    if (ai().isBoss && n > 3 && AttackList[3]) setAnimatorTrigger(AttackList[3]->animTrigger);
    // CheckForHit() strikes with this record, so it is set before the animation can ask for the
    // hit.
    lastAttack = attack;
    lastAttack->inflictor = gameObject();
    lastAttackTime = now();
    // In order, three attacks run 0, 1, 2 and then 0 again.
    if (!PickRandomAttack) AttackCounter = (AttackCounter + 1) % n;
    // The state stays ATTACK until this call ends it; a blow taken in between cancels it through
    // stopEverything().
    invoke("Ready", lastAttack->duration);
}

void EnemyActions::CheckForHit() {
    if (!lastAttack) return;
    const DamageObject& a = *lastAttack;
    // The box lies collDistance ahead of the enemy at the height of the blow. With collDistance 1,
    // CollSize 1 and hitZRange 2 it reaches from 0.5 to 1.5 ahead and 1 to either side in depth.
    const qv::Vec3 center = transform()->position() + qv::Vec3{0, a.collHeight, 0} +
                            qv::Vec3{a.collDistance * facingSign(currentDirection), 0, 0};
    const qv::Vec3 half{a.CollSize / 2, a.CollSize / 2, hitZRange / 2};
    const auto found = qv::PhysicsWorld::of(runtime()).overlapBox(
        center, half, static_cast<uint32_t>(HitLayerMask));
    // A victim's reaction may destroy objects found here, so references are held and those that
    // have become empty are skipped.
    std::vector<qv::Ref<qv::Collider>> colliders(found.begin(), found.end());
    // Keeps the record alive and the same for every victim, even if a reaction replaces
    // lastAttack.
    const DamageObjectRef blow = lastAttack;
    for (const auto& c : colliders) {
        qv::Collider* collider = c.get();
        if (!collider) continue;
        auto* victim = collider->gameObject()->getComponent<IDamagable<DamageObjectRef>>();
        if (victim && victim != this) victim->Hit(blow);
    }
}

void EnemyActions::Ready() {
    // Takes back the knock-down that ATTACK() lent to the record; otherwise the same attack would
    // knock down from any distance later on.
    if (Hard_Knockdown) {
        if (lastAttack) lastAttack->knockDown = false;
        Hard_Knockdown = false;
    }
    enemyState = UNITSTATE::IDLE;
    setAnimatorTrigger("Idle");
    setMovementSpeed(0);
    Move(qv::Vec3::zero(), 0);
}

void EnemyActions::DestroyUnit() {
    if (!OnUnitDestroy.empty()) OnUnitDestroy.invoke(gameObject());
}

// Takes a blow in a fixed order: refusals, then stopping what was going on, blocking, damage, and
// last the reaction. The refusals come first so that an ignored blow does not interrupt the enemy.
// A blow without an inflictor is ignored, since turning and effects need the attacker's position.
void EnemyActions::Hit(DamageObjectRef blow) {
    if (!blow) return;
    DamageObject& d = *blow;
    qv::GameObject* attacker = d.inflictor.get();
    if (!inState(HitableStates) || !attacker) return;
    if (heldByGrab(d)) return;
    // Only ground attacks reach an enemy lying down. Returning before stopEverything() leaves its
    // standing up on schedule.
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED && !d.isGroundAttack) return;

    stopEverything();
    Move(qv::Vec3::zero(), 0);
    lastAttackTime = now();
    if (enemyState == UNITSTATE::GROUNDHIT && !d.isGroundAttack) return;
    if (blocks(d)) {
        Defend();
        return;
    }

    // Must run before LastHitTime is set below, or the gap between blows would be 0 and the count
    // would not start afresh.
    UpdateHitCounter();
    LastHitTime = now();
    // Decided before the damage, because it also resets the hit count and tests the ground at the
    // moment of the blow.
    const bool knockDown = knocksDown(d);
    const qv::Vec3 own = transform()->position();
    showBlow(d, *attacker);
    if (auto* health = getComponent<HealthSystem>()) {
        health->SubstractHealth(d.damage);
        // The death follows through the "Death" message.
        if (health->CurrentHp == 0) return;
    }
    // Reached only by ground attacks. The enemy stays down and its rest starts over in
    // GroundHit().
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) {
        stopAllCoroutines();
        enemyState = UNITSTATE::GROUNDHIT;
        startCoroutine(GroundHit());
        return;
    }
    // Faces the attacker; fallFrom() and stagger() then push it backwards from there.
    TurnToDir(positionOf(*attacker).x <= own.x ? DIRECTION::Right : DIRECTION::Left);

    if (knockDown) {
        fallFrom(d, *attacker);
    } else if (!isGrabBlow(d.animTrigger)) {
        stagger(*attacker);
    } else if ((d.animTrigger == "GRABCOMBOHIT1" || d.animTrigger == "GRABCOMBOHIT2") && !isDead) {
        // A held enemy neither staggers nor falls; its decisions stay off until a knock-down
        // switches them on again.
        ai().enableAI = false;
        setAnimatorTrigger("GRABHIT");
    }
}

// Starts the player's grabs and tells Hit() whether the blow is used up. GRABCOMBOGRAB takes hold
// but returns false, so its damage still counts.
bool EnemyActions::heldByGrab(DamageObject& d) {
    EnemyAI& self = ai();
    if (d.animTrigger == "GRABCOMBOGRAB" && !isDead) {
        if (qv::GameObject* outer = Joystick.get())
            if (auto* stick = outer->getComponent<UIJoystick>())
                stick->Stop_JoyStick_During_Grab = true;
        self.enableAI = false;
        moveToGrabPoint();
        setAnimatorTrigger("Grabed");
        enemyState = UNITSTATE::GRABCOMBO;
    }
    if (d.animTrigger != "GrabCombo") return false;
    count += 1;
    // The first GrabCombo blow only takes hold and returns true. The second to fifth go on into
    // Hit(), and the fifth carries the knock-down. KnockDownSequence() clears count and once for
    // the next combo.
    d.knockDown = count == 5;
    if (once) return false;
    if (IngameGui* gui = ingameguiScript.get()) gui->Remove_Ui_Buttons();
    once = true;
    self.enableAI = false;
    moveToGrabPoint();
    setAnimatorTrigger("Grabed");
    return true;
}

// The roll gives 0 to 99, so a defendChance of 30 blocks thirty in a hundred, 0 none and 100 all.
// It is drawn only when the blow and the state allow a block.
bool EnemyActions::blocks(const DamageObject& d) {
    return !isUnblockable(d.animTrigger) && !d.DefenceOverride && inState(defendableStates) &&
           static_cast<float>(runtime().random().range(0, 100)) < defendChance;
}

bool EnemyActions::knocksDown(const DamageObject& d) {
    // The decision belongs to this blow; the record itself keeps its knockDown flag.
    bool knockDown = d.knockDown;
    // With KnockDownHits 3, the third blow in a row knocks the enemy down. An airborne enemy falls
    // at any blow, unless it is already being knocked down.
    if ((hitKnockDownCount >= KnockDownHits || !IsGrounded()) && enemyState != UNITSTATE::KNOCKDOWN)
        knockDown = true;
    if (knockDown) hitKnockDownCount = 0;
    return knockDown;
}

void EnemyActions::showBlow(const DamageObject& d, const qv::GameObject& attacker) {
    playSFXHere(d.hitSFX);
    // A running kick shows a second effect at the attacker's knee, besides the one on the body
    // below.
    if (d.animTrigger == "RunningKick")
        if (auto* combat = attacker.getComponent<PlayerCombat>())
            if (qv::GameObject* knee = combat->Knee_Point.get())
                ShowHitEffectAtPosition(positionOf(*knee), d);
    const qv::Vec3 own = transform()->position();
    // The height comes from the attacker's position and the blow, while x and z are the victim's,
    // so the effect sits on the body at striking height.
    ShowHitEffectAtPosition({own.x, positionOf(attacker).y + d.collHeight, own.z}, d);
    CamShake::shakeMainCamera(0.1f);
    if (d.slowMotionEffect)
        if (qv::Camera* camera = qv::Camera::main())
            if (auto* slow = camera->getComponent<CamSlowMotionDelay>())
                slow->StartSlowMotionDelay(0.5f);
}

void EnemyActions::fallFrom(const DamageObject& d, qv::GameObject& attacker) {
    // Comes before the fall so that a carried knife is let go of where the enemy was struck.
    if (Picked_Item) Leave_Item();
    CamShakeEffect::switchOn(true);
    if (d.animTrigger == "GrabCombo")
        if (IngameGui* gui = ingameguiScript.get()) gui->Make_Ui_Buttons_True();
    // Grabbing stays barred until KnockDownSequence() reaches the standing up.
    if (d.animTrigger == "GRABCOMBOHIT3KNOCK") Allowed_Grab = false;
    // A grab switched the decisions off; from here the KNOCKDOWN state set by the sequence governs
    // the enemy instead.
    ai().enableAI = true;
    startCoroutine("KnockDownSequence", qv::Value(&attacker));
}

void EnemyActions::stagger(qv::GameObject& attacker) {
    // The upper bound is exclusive, so the trigger is Hit1 or Hit2.
    setAnimatorTrigger("Hit" + std::to_string(runtime().random().range(1, 3)));
    enemyState = UNITSTATE::HIT;
    LookAtTarget(attacker.transform());
    if (UnitAnimator* a = animator.get()) a->AddForce(-KnockbackForce);
    // An enemy that was keeping its distance is reported to the manager when struck.
    if (enemyTactic != ENEMYTACTIC::ENGAGE) EnemyManager::setAgressive(gameObject());
    invoke("Ready", hitRecoveryTime);
}

void EnemyActions::Defend() {
    enemyState = UNITSTATE::DEFEND;
    if (UnitAnimator* a = animator.get()) a->ShowDefendEffect();
    setAnimatorTrigger("Defend");
    GlobalAudioPlayer::PlaySFX("DefendHit");
    if (UnitAnimator* a = animator.get()) a->SetDirection(currentDirection);
}

void EnemyActions::UpdateHitCounter() {
    // The time is measured from the previous blow, not the first. With a reset time of 2, blows at
    // 0, 1.5 and 3 count 1, 2, 3, and one at 6 starts again at 1.
    if (now() - LastHitTime >= hitKnockDownResetTime) {
        hitKnockDownCount = 1;
    } else {
        hitKnockDownCount += 1;
    }
    LastHitTime = now();
}

qv::Routine EnemyActions::KnockDownSequence(qv::GameObject* inflictorObject) {
    // The attacker may be destroyed while the routine waits, so it is held as a reference and
    // checked after the wait.
    const qv::Ref<qv::GameObject> inflictor(inflictorObject);
    // Set before the first wait, so another blow in the meantime already finds the enemy in
    // KNOCKDOWN.
    enemyState = UNITSTATE::KNOCKDOWN;
    co_await qv::nextPhysicsStep();

    // Frees the joystick that the grab froze and asks it to return to its centre.
    setJoystickFlags(true, false);
    DIRECTION d = DIRECTION::Left;
    if (qv::GameObject* from = inflictor.get())
        d = positionOf(*from).x <= transform()->position().x ? DIRECTION::Right : DIRECTION::Left;
    currentDirection = d;
    if (UnitAnimator* a = animator.get()) a->SetDirection(d);
    TurnToDir(d);
    setAnimatorTrigger("KnockDown_Up");

    while (IsGrounded()) {
        // Repeated each physics step until the body has left the ground. The minus sign throws it
        // against the way it faces, which is away from the attacker.
        SetVelocity({-facingSign(d) * KnockbackForce, KnockdownUpForce, 0});
        co_await qv::nextPhysicsStep();
    }
    // Waits for the top of the arc before the falling clip is started.
    while (rb && rb->velocity().y > 0)
        co_await qv::nextPhysicsStep();
    setAnimatorTrigger("KnockDown_Down");
    // The height test can also end the wait without ground contact, so the sequence does not
    // depend on IsGrounded() alone.
    for (FallRest fall(transform()->position().y);
         !IsGrounded() && fall.falling(transform()->position().y);)
        co_await qv::nextPhysicsStep();

    setAnimatorTrigger("KnockDown_End");
    playSFXHere("Drop");
    setMovementSpeed(0);
    UnitAnimator* a = animator.get();
    if (a) a->ShowDustEffectLand();
    // From here until standing up, Hit() accepts ground attacks only.
    enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    Move(qv::Vec3::zero(), 0);
    CamShake::shakeMainCamera(0.3f);
    if (a) a->ShowDustEffectLand();
    // The grab is over, so the next GrabCombo takes hold again and counts from 1.
    once = false;
    count = 0;

    const qv::Vec3 slide = rb ? rb->velocity() : qv::Vec3::zero();
    // t grows at twice the frame time, so the slide fades out over about half a second: a sideways
    // speed of 4 is down to 2 at t 0.5.
    for (float t = 0; t < 1; t += runtime().time().deltaTime * 2) {
        const float vy = rb ? rb->velocity().y : 0.0f;
        SetVelocity(
            qv::Vec3::lerp({slide.x, vy + gravityY() * physicsStep(), slide.z}, {0, vy, 0}, t));
        co_await qv::nextPhysicsStep();
    }
    Move(qv::Vec3::zero(), 0);
    co_await qv::waitSeconds(KnockdownTimeout);

    setAnimatorTrigger("StandUp");
    Allowed_Grab = true;
    co_await qv::waitSeconds(standUpTime);
    // The state stays KNOCKDOWNGROUNDED during the first standUpTime, and STANDUP lasts for a
    // second one. With standUpTime 1, Ready() comes 2 s after the trigger.
    enemyState = UNITSTATE::STANDUP;
    invoke("Ready", standUpTime);
}

qv::Routine EnemyActions::GroundHit() {
    cancelInvoke();
    playSFXHere("EnemyGroundPunchHit");
    setAnimatorTrigger("GroundHit");
    co_await qv::waitSeconds(KnockdownTimeout);
    // Death() uses this routine too, for an enemy killed on the ground; it must not play the
    // standing up.
    if (!isDead) setAnimatorTrigger("StandUp");
    invoke("Ready", standUpTime);
}

void EnemyActions::ShowHitEffectAtPosition(qv::Vec3 pos, const DamageObject& d) {
    const bool white = d.animTrigger == "MAGICKICK" || d.animTrigger == "RunningKick";
    qv::Assets::of(runtime()).instantiate(white ? "hit-white-1" : "hit-red-1", pos);
}

void EnemyActions::Throw_Weapon() {
    EnemyAI& self = ai();
    Weapon* weapon = self.currentWeapon.get();
    if (!weapon || !weapon->damageObject) return;
    // Stops every enemy, this one included, until Enable_Enemies() runs 2 s later.
    setEnemyAIsEnabled(runtime(), false);
    TurnToDir(currentDirection);
    lastAttackTime = now();
    // The weapon's blow takes the place of an ordinary attack, so CheckForHit() strikes with the
    // weapon's own size and damage.
    lastAttack = weapon->damageObject;
    lastAttack->inflictor = gameObject();
    if (!lastAttack->animTrigger.empty()) setAnimatorTrigger(lastAttack->animTrigger);
    if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
    invoke("Ready", lastAttack->duration);
    // A weapon that wears on hits is counted in Weapon::onHitSomething() instead. One with a
    // single use left reaches 0 here and goes once the throw has played out.
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) {
        weapon->useWeapon();
        if (weapon->timesToUse == 0) wearOutIn(lastAttack->duration);
    }
    // The deadline is noted besides the scheduled call, so stopEverything() can schedule the rest
    // of the pause again after a blow.
    enemiesWakeAt_ = now() + 2;
    invoke("Enable_Enemies", 2);
}

void EnemyActions::wearOutIn(float realSeconds) {
    // Called for the throw and again by stopEverything(), which passes only the remaining time, so
    // a blow does not lengthen the wait.
    weaponGoesAt_ = static_cast<float>(runtime().time().unscaledTime) + realSeconds;
    startCoroutine(destroyCurrentWeapon(realSeconds));
}

void EnemyActions::Enable_Enemies() {
    // Cleared first; a deadline left standing would make the next blow schedule this call again.
    enemiesWakeAt_ = -1;
    setEnemyAIsEnabled(runtime(), true);
}

qv::Routine EnemyActions::destroyCurrentWeapon(float delay) {
    co_await qv::waitRealSeconds(delay);
    // Cleared only after the wait. If the routine is stopped while waiting, the deadline remains
    // and stopEverything() can restart it.
    weaponGoesAt_ = -1;
    EnemyAI& self = ai();
    if (Weapon* weapon = self.currentWeapon.get()) {
        if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE)
            GlobalAudioPlayer::PlaySFX(weapon->breakSound);
        if (qv::GameObject* hand = weapon->handObject.get()) runtime().destroy(hand);
        weapon->BreakWeapon();
    }
    // Gives up only this enemy's hold on the record. Clearing Picked_Item below lets AI() attack
    // normally again.
    self.currentWeapon.reset();
    Picked_Item = false;
}

void EnemyActions::Leave_Item() {
    qv::GameObject* held = ai().PlayerWeapon.get();
    // Only an object tagged "Hand_Knife" is dropped; other held items stay in the hand and
    // Picked_Item stays set.
    if (!held || !held->compareTag("Hand_Knife")) return;
    if (qv::Transform* blade = held->transform()->getChild(0)) {
        qv::GameObject* part = blade->gameObject();
        // The blade gets a collider and a body of its own so that the physics can move it once it
        // has left the hand.
        part->addComponent<qv::MeshCollider>()->convex = true;
        part->addComponent<qv::Rigidbody>();
    }
    Picked_Item = false;
    // Detached from the hand so that it no longer follows the enemy during the second before it is
    // removed.
    held->transform()->setParent(nullptr);
    invoke("Destroy_Weapon", 1);
}

void EnemyActions::Destroy_Weapon() {
    // The hand object may already be gone, for instance through destroyCurrentWeapon(), so the
    // reference is checked again.
    if (qv::GameObject* held = ai().PlayerWeapon.get()) runtime().destroy(held);
}

void EnemyActions::describe(qv::TypeBuilder<EnemyActions>& t) {
    t.base<qv::Behaviour>();
    t.field("target", &EnemyActions::target)
        .field("animator", &EnemyActions::animator)
        .field("rb", &EnemyActions::rb)
        .field("capsule", &EnemyActions::capsule)
        .field("AttackList", &EnemyActions::AttackList, qv::rules::noMissingEntries())
        .field("PickRandomAttack", &EnemyActions::PickRandomAttack)
        .field("hitZRange", &EnemyActions::hitZRange)
        .field("defendChance", &EnemyActions::defendChance)
        .field("hitRecoveryTime", &EnemyActions::hitRecoveryTime)
        .field("standUpTime", &EnemyActions::standUpTime)
        .field("canDefendDuringAttack", &EnemyActions::canDefendDuringAttack)
        .field("AttackPlayerAirborne", &EnemyActions::AttackPlayerAirborne)
        .field("lastAttack", &EnemyActions::lastAttack)
        .field("AttackCounter", &EnemyActions::AttackCounter)
        .field("canHitEnemies", &EnemyActions::canHitEnemies)
        .field("canHitDestroyableObjects", &EnemyActions::canHitDestroyableObjects)
        .field("lastAttackTime", &EnemyActions::lastAttackTime)
        .field("pickARandomName", &EnemyActions::pickARandomName)
        .field("enemyNamesList", &EnemyActions::enemyNamesList)
        .field("enemyName", &EnemyActions::enemyName)
        .field("attackRangeDistance", &EnemyActions::attackRangeDistance)
        .field("closeRangeDistance", &EnemyActions::closeRangeDistance)
        .field("midRangeDistance", &EnemyActions::midRangeDistance)
        .field("farRangeDistance", &EnemyActions::farRangeDistance)
        .field("RangeMarging", &EnemyActions::RangeMarging)
        .field("walkSpeed", &EnemyActions::walkSpeed)
        .field("walkBackwardSpeed", &EnemyActions::walkBackwardSpeed)
        .field("sightDistance", &EnemyActions::sightDistance)
        .field("attackInterval", &EnemyActions::attackInterval)
        .field("rotationSpeed", &EnemyActions::rotationSpeed)
        .field("lookaheadDistance", &EnemyActions::lookaheadDistance)
        .field("ignoreCliffs", &EnemyActions::ignoreCliffs)
        .field("KnockdownTimeout", &EnemyActions::KnockdownTimeout)
        .field("KnockdownUpForce", &EnemyActions::KnockdownUpForce)
        .field("KnockbackForce", &EnemyActions::KnockbackForce)
        .field("HitLayerMask", &EnemyActions::HitLayerMask)
        .field("CollisionLayer", &EnemyActions::CollisionLayer)
        .field("randomizeValues", &EnemyActions::randomizeValues)
        .field("zSpreadMultiplier", &EnemyActions::zSpreadMultiplier)
        .field("range", &EnemyActions::range)
        .field("enemyTactic", &EnemyActions::enemyTactic)
        .field("enemyState", &EnemyActions::enemyState)
        .field("currentDirection", &EnemyActions::currentDirection)
        .field("targetSpotted", &EnemyActions::targetSpotted)
        .field("cliffSpotted", &EnemyActions::cliffSpotted)
        .field("wallspotted", &EnemyActions::wallspotted)
        .field("isGrounded", &EnemyActions::isGrounded)
        .field("isDead", &EnemyActions::isDead)
        .field("moveDirection", &EnemyActions::moveDirection)
        .field("distance", &EnemyActions::distance)
        .field("fixedVelocity", &EnemyActions::fixedVelocity)
        .field("updateVelocity", &EnemyActions::updateVelocity)
        .field("Picked_Item", &EnemyActions::Picked_Item)
        .field("NoMovementStates", &EnemyActions::NoMovementStates)
        .field("HitableStates", &EnemyActions::HitableStates)
        .field("ZSpread", &EnemyActions::ZSpread)
        .field("distanceToTarget", &EnemyActions::distanceToTarget)
        .field("defendableStates", &EnemyActions::defendableStates)
        .field("ingameguiScript", &EnemyActions::ingameguiScript)
        .field("Joystick", &EnemyActions::Joystick)
        .field("Hard_Knockdown", &EnemyActions::Hard_Knockdown)
        .field("Min_Distance_For_KnockDown", &EnemyActions::Min_Distance_For_KnockDown)
        .field("once", &EnemyActions::once)
        .field("count", &EnemyActions::count)
        .field("Allowed_Grab", &EnemyActions::Allowed_Grab)
        .field("Min_Distance_To_MoveBack", &EnemyActions::Min_Distance_To_MoveBack)
        .field("hitKnockDownCount", &EnemyActions::hitKnockDownCount)
        .field("hitKnockDownResetTime", &EnemyActions::hitKnockDownResetTime)
        .field("LastHitTime", &EnemyActions::LastHitTime)
        .field("KnockDownHits", &EnemyActions::KnockDownHits);
    // Ready, Enable_Enemies, Destroy_Weapon and KnockDownSequence are started by these texts in
    // this class, so a renamed entry has to be changed at each call as well.
    t.method("Ready", &EnemyActions::Ready)
        .method("ATTACK", &EnemyActions::ATTACK)
        .method("CheckForHit", &EnemyActions::CheckForHit)
        .method("Defend", &EnemyActions::Defend)
        .method("KnockDownSequence", &EnemyActions::KnockDownSequence)
        .method("GroundHit", &EnemyActions::GroundHit)
        .method("Throw_Weapon", &EnemyActions::Throw_Weapon)
        .method("Enable_Enemies", &EnemyActions::Enable_Enemies)
        .method("destroyCurrentWeapon", &EnemyActions::destroyCurrentWeapon)
        .method("Leave_Item", &EnemyActions::Leave_Item)
        .method("Destroy_Weapon", &EnemyActions::Destroy_Weapon);
}

}  // namespace game

/*
 * Turns stored input into the body's velocity and facing. The input handlers keep the stick's
 * position, the facing and a jump request; fixedUpdate then runs one branch per physics step:
 * defend, take off, land, move on the ground or move in the air. UnitState is shared with the
 * handlers and gates them: outside MovementStates, or once dead, the step does nothing and leaves
 * the velocity as it stands. jumpInProgress links the take-off to the landing. Stick and world
 * axes are opposed, so a push to positive x or y moves the body toward negative x or z.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/UnitState.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/UIJoystick.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

// The depth band of the stage: the player's z stays strictly inside it.
constexpr float kDepthLimit = 2.5f;

}  // namespace

void PlayerMovement::onEnable() {
    // The events are static and the lambdas capture this, so both tokens are kept for onDisable; a
    // subscription left behind would call into a component that may be gone.
    directionToken_ = InputManager::onDirectionInputEvent.subscribe(
        [this](qv::Vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
    inputToken_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
}

void PlayerMovement::onDisable() {
    InputManager::onDirectionInputEvent.unsubscribe(directionToken_);
    InputManager::onInputEvent.unsubscribe(inputToken_);
}

void PlayerMovement::start() {
    // References set beforehand are kept. The chain below logs just the first missing part:
    // without a UnitState or Rigidbody fixedUpdate returns at once, while a missing animator
    // merely silences the animation calls.
    if (!animator) animator = getComponentInChildren<UnitAnimator>();
    if (!rb) rb = getComponent<qv::Rigidbody>();
    if (!playerState) playerState = getComponent<UnitState>();
    if (!capsule) capsule = getComponent<qv::CapsuleCollider>();
    const std::string& who = gameObject()->name;
    if (!animator) {
        qv::log::dev("No animator found inside " + who);
    } else if (!rb) {
        qv::log::dev("No Rigidbody component found on " + who);
    } else if (!playerState) {
        qv::log::dev("No UnitState component found on " + who);
    } else if (!capsule) {
        qv::log::dev("No Capsule Collider found on " + who);
    }
}

void PlayerMovement::fixedUpdate() {
    if (!inMovementState() || isDead || !rb) return;
    // Facing is taken from the stored stick again here, because a push received outside the
    // movement states was stored without turning the fighter.
    followInput();
    // Defending still allows a turn, but sets no velocity and comes before the jump and landing
    // checks.
    if (state() == UNITSTATE::DEFEND) {
        updateDirection();
        return;
    }
    // Take-off ends the step, so the movement code below can't overwrite the upward velocity just
    // set.
    if (JumpNextFixedUpdate) {
        takeOff();
        return;
    }
    // The ground probe reaches 0.1 m below the feet, farther than a low take-off rises in one
    // step: a jump lands only once it has stopped rising, or it would end where it began.
    if (jumpInProgress && rb->velocity().y <= 0 && IsGrounded()) {
        land();
        return;
    }
    const float now = static_cast<float>(runtime().time().time);
    // LAND blocks walking until the recovery time has passed; with the default 0.1 s, a landing at
    // 5.0 s is released in the first step after 5.1 s.
    if (state() == UNITSTATE::LAND && now - landTime > landRecoveryTime) setState(UNITSTATE::IDLE);
    const bool grounded = IsGrounded();
    setBool(&UnitAnimator::Parameters::isGrounded, grounded);
    if (grounded) {
        setBool(&UnitAnimator::Parameters::falling, false);
        moveGrounded();
    } else {
        moveAirborne();
    }
    updateDirection();
}

void PlayerMovement::OnDirectionInputEvent(qv::Vec2 dir, bool doubleTapActive) {
    if (isDead) return;
    // The stick's position is kept in every state: a stick reversed during an attack walks the
    // new way when the attack ends, though a still finger sends no further event.
    inputDirection = dir;
    if (!inMovementState()) return;
    followInput();
    // A double tap in depth alone doesn't start a run. RUN then lasts until moveGrounded finds the
    // stick at rest or a wall ahead.
    if (doubleTapActive && IsGrounded() && dir.x != 0) setState(UNITSTATE::RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    if (!inMovementState() || isDead) return;
    // The press is only recorded; takeOff consumes it in a physics step. The JUMPING check is
    // needed besides the probe, which can still touch the ground just after take-off.
    if (action == "Jump" && buttonState == BUTTONSTATE::PRESS && IsGrounded() &&
        state() != UNITSTATE::JUMPING)
        JumpNextFixedUpdate = true;
    if (action == "Run") setState(UNITSTATE::RUN);
}

// Sets the logical facing at once; the visible turn follows gradually in updateDirection.
void PlayerMovement::SetDirection(DIRECTION dir) {
    currentDirection = dir;
    if (animator) animator->SetDirection(dir);
    // One facing for the body, the model's pushes and the blows' hit boxes.
    if (auto* combat = getComponent<PlayerCombat>()) combat->currentDirection = dir;
}

void PlayerMovement::followInput() {
    // A push purely in depth keeps the present facing, so walking up or down the stage doesn't
    // turn the fighter.
    if (inputDirection.x == 0) return;
    const DIRECTION wanted = facingForInput(inputDirection.x);
    if (wanted != currentDirection) SetDirection(wanted);
}

void PlayerMovement::updateDirection() {
    // Only the two sideways facings have a target rotation here; any other value leaves the model
    // as it is.
    if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
    // Grabs and special moves hold the fighter's turn as well as the walk.
    if (joystickHeld()) return;
    // Rates are in radians per second while rotateTowards gets degrees. With a 0.02 s step, 15
    // gives 0.3 rad, about 17 degrees a step, and the jump rate of 30 gives twice that.
    const float turnRate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
    const float maxDegrees = turnRate * runtime().time().fixedDeltaTime * qv::mathf::Rad2Deg;
    qv::Transform* t = transform();
    t->setRotation(
        qv::Quat::rotateTowards(t->rotation(), facingRotation(currentDirection), maxDegrees));
}

void PlayerMovement::Death() {
    isDead = true;
    // The speed must be cleared here, since isDead stops fixedUpdate from writing the velocity
    // again.
    if (rb) rb->setVelocity(qv::Vec3::zero());
}

bool PlayerMovement::IsGrounded() const {
    const qv::CapsuleCollider* c = capsule.get();
    if (!c) return false;
    const qv::Vec3 position = transform()->position();
    return qv::PhysicsWorld::of(runtime()).checkCapsule(
        position + c->center, position + qv::Vec3::up() * (c->radius - 0.1f), c->radius,
        static_cast<uint32_t>(CollisionLayer));
}

// Tests a sphere shifted toward where the stick would move the body. Its lowest point is 0.1 above
// the position, which keeps the floor underfoot from counting as a wall. A full push of x = 1
// shifts it by -0.2 in x at the default look-ahead; a centred stick tests the body's own place.
bool PlayerMovement::WallInFront() const {
    const qv::CapsuleCollider* c = capsule.get();
    if (!c) return false;
    // Input and world x run in opposite senses, so the probe sits against the input vector.
    const qv::Vec3 ahead{inputDirection.x, 0, inputDirection.y};
    const qv::Vec3 centre =
        transform()->position() + qv::Vec3::up() * (c->radius + 0.1f) - ahead * lookAheadDistance;
    return !qv::PhysicsWorld::of(runtime())
                .overlapSphere(centre, c->radius, static_cast<uint32_t>(CollisionLayer))
                .empty();
}

// False without a UnitState, so the IDLE that state() falls back to never lets movement through.
bool PlayerMovement::inMovementState() const {
    return playerState &&
           std::find(MovementStates.begin(), MovementStates.end(), state()) != MovementStates.end();
}

UNITSTATE PlayerMovement::state() const {
    return playerState ? playerState->currentState : UNITSTATE::IDLE;
}

void PlayerMovement::setState(UNITSTATE s) {
    if (playerState) playerState->SetState(s);
}

// Takes a pointer to a member of Parameters, so callers name the parameter and its id is read from
// the current animator; without an animator the call is dropped.
void PlayerMovement::setBool(qv::AnimatorParameterId UnitAnimator::Parameters::*which, bool value) {
    if (animator) animator->SetAnimatorBool(animator->parameters().*which, value);
}

void PlayerMovement::setSpeed(float value) {
    if (animator) animator->SetAnimatorFloat(animator->parameters().movementSpeed, value);
}

// Called only from fixedUpdate, after its check of rb. The request is cleared so that one press
// gives one jump, and jumpInProgress is raised so that a later step can call land.
void PlayerMovement::takeOff() {
    setState(UNITSTATE::JUMPING);
    JumpNextFixedUpdate = false;
    jumpInProgress = true;
    // Replaces the whole velocity: the jump starts straight up, and moveAirborne rebuilds any
    // sideways speed from the stick.
    rb->setVelocity(qv::Vec3::up() * JumpForce);
    setBool(&UnitAnimator::Parameters::jumpInProgress, true);
    setBool(&UnitAnimator::Parameters::run, false);
    if (animator) {
        animator->SetAnimatorTrigger("JumpUp");
        animator->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty())
        GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform()->position());
}

void PlayerMovement::land() {
    jumpInProgress = false;
    setState(UNITSTATE::LAND);
    // Sideways speed is dropped too, because moveGrounded leaves the velocity alone during LAND
    // and the fighter would otherwise slide.
    rb->setVelocity(qv::Vec3::zero());
    landTime = static_cast<float>(runtime().time().time);
    setSpeed(0);
    setBool(&UnitAnimator::Parameters::jumpInProgress, false);
    setBool(&UnitAnimator::Parameters::jumpKickActive, false);
    setBool(&UnitAnimator::Parameters::falling, false);
    if (animator) animator->ShowDustEffectLand();
    GlobalAudioPlayer::PlaySFX("FootStep");
    if (!jumpLandVoice.empty())
        GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform()->position());
}

bool PlayerMovement::joystickHeld() const {
    // Grabs and special moves stop the combat component's joystick; walking waits for them.
    auto* combat = getComponent<PlayerCombat>();
    const UIJoystick* joystick = combat ? combat->joystick() : nullptr;
    return joystick && joystick->Stop_JoyStick_During_Grab;
}

void PlayerMovement::moveGrounded() {
    // Returns without touching the velocity, so whatever last set it stays in charge during
    // landing recovery and grabs.
    if (state() == UNITSTATE::LAND || joystickHeld()) return;
    const qv::Vec2 input = inputDirection;
    const float dt = runtime().time().fixedDeltaTime;
    // The vertical speed is carried over with one step of gravity added. Writing zero instead
    // would cut short a jump that is rising but still within the ground probe's reach.
    const float vy = rb->velocity().y + qv::PhysicsWorld::of(runtime()).gravity.y * dt;
    if ((input.x != 0 || input.y != 0) && !WallInFront()) {
        const float speed = state() == UNITSTATE::RUN ? runSpeed : walkSpeed;
        // With the defaults, a walking push of (1, 1) gives x = -3 and z = -1.5. Running raises
        // only the x speed; depth always uses ZSpeed.
        const qv::Vec3 walk{-speed * input.x, vy, -input.y * ZSpeed};
        const qv::Vec3 alongOnly{walk.x, vy, 0};
        const qv::Vec3 depthOnly{0, vy, walk.z};
        const float z = transform()->position().z;
        if (z > -kDepthLimit && z < kDepthLimit) {
            rb->setVelocity(walk);
            setSpeed(walk.magnitude());
        } else {
            // At an edge any push back toward the band moves in depth only, straight or not;
            // any other push holds the depth and walks along the edge.
            const bool backIntoBand = z <= -kDepthLimit ? input.y < 0 : input.y > 0;
            const qv::Vec3 v = backIntoBand ? depthOnly : alongOnly;
            rb->setVelocity(v);
            setSpeed(v.magnitude());
        }
    } else {
        rb->setVelocity({0, vy, 0});
        setSpeed(0);
        // IDLE ends a run, and it must be set before the run flag below is derived from the state.
        setState(UNITSTATE::IDLE);
    }
    setBool(&UnitAnimator::Parameters::run, state() == UNITSTATE::RUN);
}

// Also handles walking off a ledge, where no jump is in progress. With a wall ahead it leaves the
// velocity unchanged, so the stick can't press the body against the wall.
void PlayerMovement::moveAirborne() {
    const qv::Vec3 v = rb->velocity();
    if (v.y < 0.1f && state() != UNITSTATE::KNOCKDOWN)
        setBool(&UnitAnimator::Parameters::falling, true);
    if (WallInFront()) return;
    const float dt = runtime().time().fixedDeltaTime;
    // The stick is rounded to full left, none or full right: 0.4 gives no steering, 0.6 gives -1.
    const float steer =
        static_cast<float>(qv::mathf::clamp(qv::mathf::roundToInt(-inputDirection.x), -1, 1));
    // With the defaults and a 0.02 s step, speed changes by 3 * 0.02 * 3 = 0.18 a step, so about
    // 17 steps lead from rest to the limit of 3. A centred stick keeps the sideways speed.
    const float vx = qv::mathf::clamp(v.x + AirMaxSpeed * steer * dt * AirAcceleration,
                                      -AirMaxSpeed, AirMaxSpeed);
    // The extra pull starts once the rise is over and is subtracted per step, not scaled by dt, so
    // its strength depends on the physics step length.
    const float vy = v.y > 0 ? v.y : v.y - jumpDownwardsForce;
    const float vz = AllowDepthJumping ? -inputDirection.y * ZSpeed : 0;
    rb->setVelocity({vx, vy, vz});
}

void PlayerMovement::describe(qv::TypeBuilder<PlayerMovement>& t) {
    t.base<qv::Behaviour>();
    t.field("animator", &PlayerMovement::animator)
        .field("rb", &PlayerMovement::rb)
        .field("playerState", &PlayerMovement::playerState)
        .field("capsule", &PlayerMovement::capsule)
        .field("walkSpeed", &PlayerMovement::walkSpeed)
        .field("runSpeed", &PlayerMovement::runSpeed)
        .field("ZSpeed", &PlayerMovement::ZSpeed)
        .field("JumpForce", &PlayerMovement::JumpForce)
        .field("AllowDepthJumping", &PlayerMovement::AllowDepthJumping)
        .field("AirAcceleration", &PlayerMovement::AirAcceleration)
        .field("AirMaxSpeed", &PlayerMovement::AirMaxSpeed)
        .field("rotationSpeed", &PlayerMovement::rotationSpeed)
        .field("jumpRotationSpeed", &PlayerMovement::jumpRotationSpeed)
        .field("lookAheadDistance", &PlayerMovement::lookAheadDistance)
        .field("landRecoveryTime", &PlayerMovement::landRecoveryTime)
        .field("landTime", &PlayerMovement::landTime)
        .field("CollisionLayer", &PlayerMovement::CollisionLayer)
        .field("jumpUpVoice", &PlayerMovement::jumpUpVoice)
        .field("jumpLandVoice", &PlayerMovement::jumpLandVoice)
        .field("currentDirection", &PlayerMovement::currentDirection)
        .field("inputDirection", &PlayerMovement::inputDirection)
        .field("jumpInProgress", &PlayerMovement::jumpInProgress)
        .field("isDead", &PlayerMovement::isDead)
        .field("JumpNextFixedUpdate", &PlayerMovement::JumpNextFixedUpdate)
        .field("jumpDownwardsForce", &PlayerMovement::jumpDownwardsForce)
        .field("MovementStates", &PlayerMovement::MovementStates);
    // CancelJump clears only the flag: the velocity stays, and land is not run for that jump.
    t.method("SetDirection", &PlayerMovement::SetDirection)
        .method("CancelJump", &PlayerMovement::CancelJump)
        .method("updateDirection", &PlayerMovement::updateDirection)
        .method("Death", &PlayerMovement::Death);
}

}  // namespace game

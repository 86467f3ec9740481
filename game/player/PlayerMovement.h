#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/math/vec.h"
#include "game/model/BUTTONSTATE.h"
#include "game/model/DIRECTION.h"
#include "game/model/UNITSTATE.h"
#include "game/units/UnitAnimator.h"

namespace qv {
class Rigidbody;
class CapsuleCollider;
}  // namespace qv

namespace game {

class UnitState;

// Moves the player's character: walking and running along the stage, stepping in depth
// inside a fixed band, jumping with air control, landing, and turning toward the facing.
// Input events are stored; the body's velocity is set in the physics step.
class PlayerMovement : public qv::Behaviour {
  public:
    qv::Ref<UnitAnimator> animator;
    qv::Ref<qv::Rigidbody> rb;
    qv::Ref<UnitState> playerState;
    qv::Ref<qv::CapsuleCollider> capsule;
    float walkSpeed = 3;
    float runSpeed = 6;
    float ZSpeed = 1.5f;
    float JumpForce = 8;
    bool AllowDepthJumping = false;
    float AirAcceleration = 3;
    float AirMaxSpeed = 3;
    float rotationSpeed = 15;
    float jumpRotationSpeed = 30;
    float lookAheadDistance = 0.2f;
    float landRecoveryTime = 0.1f;
    float landTime = 0;
    int CollisionLayer = 0;  // layer mask: ground and walls
    std::string jumpUpVoice;
    std::string jumpLandVoice;
    DIRECTION currentDirection = DIRECTION::Right;
    qv::Vec2 inputDirection;
    bool jumpInProgress = false;
    bool isDead = false;
    bool JumpNextFixedUpdate = false;
    float jumpDownwardsForce = 0.3f;
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK,     UNITSTATE::RUN,
                                          UNITSTATE::JUMPING, UNITSTATE::JUMPKICK, UNITSTATE::LAND,
                                          UNITSTATE::DEFEND};

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;

    void OnDirectionInputEvent(qv::Vec2 dir, bool doubleTapActive);
    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);

    void SetDirection(DIRECTION dir);
    DIRECTION getCurrentDirection() const { return currentDirection; }
    void CancelJump() { jumpInProgress = false; }
    void updateDirection();
    void Death();

    bool IsGrounded() const;
    bool WallInFront() const;

    static void describe(qv::TypeBuilder<PlayerMovement>& t);

  private:
    bool inMovementState() const;
    UNITSTATE state() const;
    void setState(UNITSTATE s);
    void setBool(qv::AnimatorParameterId UnitAnimator::Parameters::*which, bool value);
    void setSpeed(float value);
    // Turns to the stick's side when it is pushed sideways.
    void followInput();
    // The combat component's joystick is stopped (grabs, special moves).
    bool joystickHeld() const;
    void takeOff();
    void land();
    void moveGrounded();
    void moveAirborne();

    qv::EventToken directionToken_ = 0;
    qv::EventToken inputToken_ = 0;
};

}  // namespace game

/*
 * Drives a scripted run as a set of flags that triggers and collisions switch and update acts on
 * each frame. Velocity is written to the rigid body of Player, while the glides move the transform
 * this component sits on. awake starts the first jump, ground contact starts the run, the wall
 * flags choose a glide, and the final trigger starts the drop and the timed hand-over.
 */
#include "game/level/CutSceneController.h"

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {
constexpr float kGlideSpeed = 5;  // units a second
}  // namespace

qv::Rigidbody* CutSceneController::body() const {
    qv::GameObject* actor = Player.get();
    return actor ? actor->getComponent<qv::Rigidbody>() : nullptr;
}

void CutSceneController::trigger(const char* name) {
    if (qv::Animator* animator = Player_Animator.get()) animator->setTrigger(name);
}

void CutSceneController::awake() {
    Start_CutScene();
}

void CutSceneController::Start_CutScene() {
    // Awake calls this unconditionally, so IS_CutScene_Allowed decides whether the opening jump
    // happens. The trigger and collision handlers do not check it.
    if (!IS_CutScene_Allowed || !Player || !Player_Animator) return;
    trigger("FIrstJump");
    if (qv::Rigidbody* rb = body()) rb->setVelocity(qv::Vec3::up() * jumpForce);
}

void CutSceneController::Run() {
    // Replaces the whole velocity, including any vertical part, so it must not run during a jump.
    if (qv::Rigidbody* rb = body()) rb->setVelocity(qv::Vec3::forward() * runSpeed);
}

void CutSceneController::glide(const qv::GameObject& point, float rollDegrees) {
    const float dt = runtime().time().deltaTime;
    qv::Transform* mover = transform();
    // moveTowards stops at the point without overshooting, so a glide may stay switched on after
    // arrival.
    mover->setPosition(
        qv::Vec3::moveTowards(mover->position(), point.transform()->position(), kGlideSpeed * dt));
    // The roll closes a share of the remaining angle each frame, 4% at 0.02 s, so the lean eases
    // in.
    rollModel(qv::Quat::euler(0, 0, rollDegrees), 2 * dt);
}

// The model turns about the middle of the body, not its feet: leaning away from a wall, the
// feet swing onto it and the actor reads as running along the wall instead of hanging beside
// it with its soles in the air.
void CutSceneController::rollModel(qv::Quat towards, float blend) {
    qv::Transform* mover = transform();
    if (mover->childCount() == 0) return;
    qv::Transform* model = mover->getChild(0);
    const qv::Quat roll = qv::Quat::slerp(model->localRotation(), towards, blend);
    model->setLocalRotation(roll);
    // Without a capsule the middle is zero and the model turns about its own origin.
    const auto* body = getComponent<qv::CapsuleCollider>();
    const qv::Vec3 middle = body ? body->center : qv::Vec3{};
    // Shifts the model so that the middle stays put. For a middle of (0, 1, 0) and a roll of 30
    // degrees, the rolled middle is (-0.5, 0.87, 0) and the model moves to (0.5, 0.13, 0). At no
    // roll the result is zero, so the model's resting local position must be the origin.
    model->setLocalPosition(middle - roll * middle);
}

void CutSceneController::update() {
    // Repeated every frame, so the run keeps its speed until On_Ground is cleared.
    if (On_Ground) Run();
    if (MoveTowardsFirstLeftWall && FirstSidewall) glide(*FirstSidewall, -30);
    if (MoveTowardsRightWall && SecondSideWall) glide(*SecondSideWall, 30);
    // Off the walls for the drop into the arena: upright again, within the second the drop
    // lasts, before the fader covers it.
    if (ISEnd) rollModel(qv::Quat::identity(), 4 * runtime().time().deltaTime);
    if (ISEnd && End) {
        qv::Transform* mover = transform();
        mover->setPosition(qv::Vec3::moveTowards(mover->position(), End->transform()->position(),
                                                 kGlideSpeed * runtime().time().deltaTime));
    }
}

void CutSceneController::onTriggerEnter(qv::Collider& other) {
    qv::GameObject* passed = other.gameObject();
    qv::Rigidbody* rb = body();
    if (passed->compareTag("ColForce")) {
        if (rb) {
            qv::Vec3 v = rb->velocity();
            // Changes only the forward speed, leaving the jump's rise or fall as it is.
            v.z = 2;
            rb->setVelocity(v);
        }
    } else if (passed->compareTag("SecondJumpPoint")) {
        // The latch makes this jump happen once, even if the actor touches the trigger again.
        if (OnceSecondJump) return;
        OnceSecondJump = true;
        // Must be cleared, or the next update would call Run and wipe out the jump's upward speed.
        On_Ground = false;
        trigger("SecondJump");
        if (rb) {
            rb->setVelocity(qv::Vec3::up() * 10);
            rb->setVelocity({rb->velocity().x, 8, runSpeed});
        }
    } else if (passed->compareTag("NextJump")) {
        trigger("FIrstJump");
        MoveTowardsRightWall = true;
    } else if (passed->compareTag("JumpToGamePlay")) {
        trigger("SecondJump");
        // From here update levels the model and moves toward End until handOver clears the flag.
        ISEnd = true;
        startCoroutine(handOver());
    }
}

qv::Routine CutSceneController::handOver() {
    // Real seconds, so the hand-over comes on time at any time scale. At normal speed the glide
    // covers about 5 units in that second.
    co_await qv::waitRealSeconds(1);
    ISEnd = false;
    if (qv::GameObject* fader = Fader.get()) fader->setActive(true);
}

void CutSceneController::onCollisionEnter(const qv::Collision& collision) {
    const qv::Collider* met = collision.collider.get();
    // The collider may already be gone by the time the contact is handled.
    if (!met) return;
    const qv::GameObject* other = met->gameObject();
    if (other->compareTag("ground")) {
        On_Ground = true;
        trigger("Run");
    } else if (other->compareTag("SideLeftJump")) {
        // With gravity on, the body would be pulled down while the glide carries it to the wall
        // point.
        if (auto* own = getComponent<qv::Rigidbody>()) own->useGravity = false;
        MoveTowardsFirstLeftWall = true;
        trigger("SecondJump");
    } else if (other->compareTag("SideRightJump")) {
        MoveTowardsFirstLeftWall = false;
        trigger("Run");
        if (qv::Rigidbody* rb = body()) rb->setVelocity(qv::Vec3::forward() * runSpeed);
    } else if (other->compareTag("LastWall")) {
        // Clears both flags, so whichever glide was active ends here.
        MoveTowardsFirstLeftWall = false;
        MoveTowardsRightWall = false;
        trigger("Run");
    }
}

void CutSceneController::describe(qv::TypeBuilder<CutSceneController>& t) {
    t.base<qv::Behaviour>();
    t.field("Player", &CutSceneController::Player)
        .field("Player_Animator", &CutSceneController::Player_Animator)
        .field("IS_CutScene_Allowed", &CutSceneController::IS_CutScene_Allowed)
        .field("jumpForce", &CutSceneController::jumpForce)
        .field("runSpeed", &CutSceneController::runSpeed)
        .field("FirstSidewall", &CutSceneController::FirstSidewall)
        .field("SecondSideWall", &CutSceneController::SecondSideWall)
        .field("End", &CutSceneController::End)
        .field("Fader", &CutSceneController::Fader)
        .field("On_Ground", &CutSceneController::On_Ground)
        .field("MoveTowardsFirstLeftWall", &CutSceneController::MoveTowardsFirstLeftWall)
        .field("MoveTowardsRightWall", &CutSceneController::MoveTowardsRightWall)
        .field("ISEnd", &CutSceneController::ISEnd)
        .field("OnceSecondJump", &CutSceneController::OnceSecondJump);
    t.method("Start_CutScene", &CutSceneController::Start_CutScene)
        .method("Run", &CutSceneController::Run);
}

}  // namespace game

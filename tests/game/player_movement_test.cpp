// Player movement driven through the input component's class-wide events, on a stage floor
// built in code.
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/level/GameManager1.h"
#include "game/model/AudioPlayer.h"
#include "game/model/UnitState.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIJoystick.h"
#include "game/units/UnitAnimator.h"
#include "tests/game/game_fixture.h"
#include "tests/test_support.h"

using namespace gametest;
using game::DIRECTION;
using game::InputManager;
using game::PlayerMovement;
using game::UNITSTATE;

namespace {

// Drives a fighter's movement component on a flat floor and checks the velocity, facing, state and
// animator values it leaves behind. The fixture registers an animator controller, builds the
// floor, then assembles the player while dormant and wakes it, so the component starts with its
// neighbours in place. Input goes in through InputManager's static events, whose handlers set the
// facing, the run state or a pending jump at once. Velocity changes come later, either from
// step(), which runs one fixedUpdate without physics, or from rt.tick(0.02f), which lets the body
// move too.
constexpr int kGroundLayer = 8;
// One 0.02 s step of gravity, about -0.196. Cases that start with no vertical speed expect this on
// y after a single step.
constexpr float kGravityStep = -9.81f * 0.02f;

qv::AnimatorParameter parameter(std::string name, qv::AnimatorParameterType type) {
    qv::AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

class PlayerMovementTest : public GameTest {
  protected:
    PlayerMovementTest() {
        using qv::AnimatorParameterType;
        // The model's animator refers to this controller by the name Mover, so the two strings
        // have to match.
        qv::AnimatorController c;
        c.name = "Mover";
        c.parameters = {parameter("MovementSpeed", AnimatorParameterType::Float),
                        parameter("JumpUp", AnimatorParameterType::Trigger)};
        for (const char* b : {"Run", "isGrounded", "Falling", "JumpInProgress", "JumpKickActive"})
            c.parameters.push_back(parameter(b, AnimatorParameterType::Bool));
        // The one state declares no transitions, so tests can read back the parameters movement
        // wrote, the JumpUp trigger included.
        qv::AnimatorState still;
        still.name = "Still";
        c.states = {still};
        qv::AnimatorSystem::of(rt).addController(c);

        qv::GameObject* floor = rt.createObject("floor");
        floor->layer = kGroundLayer;
        auto* box = floor->addComponent<qv::BoxCollider>();
        // Centre -0.5 with height 1 puts the top face at y = 0, so a fighter placed at y = 0
        // stands on it and one at y = 3 is in the air.
        box->center = {0, -0.5f, 0};
        box->size = {100, 1, 100};

        // Built dormant, so that the collision mask, the controller name and the sibling
        // components are all set before anything starts.
        player = rt.createDormant("player");
        player->tag = "Player";
        body = player->addComponent<qv::Rigidbody>();
        body->freezeRotation = true;
        auto* capsule = player->addComponent<qv::CapsuleCollider>();
        // Centre 1 and height 2 make the capsule reach from y = 0 to y = 2, with the object's
        // origin at the feet.
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 2;
        state = player->addComponent<game::UnitState>();
        movement = player->addComponent<PlayerMovement>();
        // A bit mask, not a layer number: layer 8 becomes 1 << 8 = 256.
        movement->CollisionLayer = 1 << kGroundLayer;
        // The animator and its wrapper sit on a child, so movement has to look below its own
        // object to find them.
        qv::GameObject* model = rt.createDormant("model", player->transform());
        animator = model->addComponent<qv::Animator>();
        animator->controller.name = "Mover";
        wrapper = model->addComponent<game::UnitAnimator>();
        rt.wake(*player);
        rt.tick(0);  // starts the components without a physics step
    }

    // One movement step without the physics world moving anything.
    void step() { movement->fixedUpdate(); }
    void placeAt(qv::Vec3 p) { player->transform()->setPosition(p); }
    // The event is static, so a press reaches whatever is subscribed at that moment, not this
    // player alone.
    static void press(const std::string& action) {
        InputManager::onInputEvent.invoke(action, game::BUTTONSTATE::PRESS);
    }

    qv::GameObject* player = nullptr;
    qv::Rigidbody* body = nullptr;
    game::UnitState* state = nullptr;
    PlayerMovement* movement = nullptr;
    qv::Animator* animator = nullptr;
    game::UnitAnimator* wrapper = nullptr;
};

TEST_F(PlayerMovementTest, FindsItsPartsAndNamesTheFirstMissingOne) {
    EXPECT_EQ(movement->animator.get(), wrapper);
    EXPECT_EQ(movement->rb.get(), body);
    EXPECT_EQ(movement->playerState.get(), state);
    EXPECT_NE(movement->capsule.get(), nullptr);

    // The capture has to exist before the bare object starts, or the message would be logged
    // unseen.
    qvtest::LogCapture log(/*developmentLines=*/true);
    qv::GameObject* bare = rt.createObject("bare");
    bare->addComponent<qv::Rigidbody>();
    bare->addComponent<PlayerMovement>();
    rt.tick(0);
    EXPECT_TRUE(log.has("No animator found inside bare"));
    EXPECT_FALSE(log.has("No Rigidbody component found on bare")) << "only the first is named";
}

// No step() runs here, so the turn must happen inside the event handler itself. The sign of x
// decides: (1, 0.3) turns right, while (0, 0) and (0, 1) leave the facing as it was.
TEST_F(PlayerMovementTest, FacingFollowsTheEventsOwnVector) {
    // A still finger, a held key or a script sends one event: it must turn the fighter.
    ASSERT_EQ(movement->getCurrentDirection(), DIRECTION::Right);
    InputManager::DirectionEvent({-1, 0}, false);
    EXPECT_EQ(movement->getCurrentDirection(), DIRECTION::Left) << "the first event turns";
    EXPECT_EQ(wrapper->currentDirection, DIRECTION::Left) << "the model's facing follows";
    InputManager::DirectionEvent({1, 0.3f}, false);
    EXPECT_EQ(movement->getCurrentDirection(), DIRECTION::Right);
    EXPECT_EQ(wrapper->currentDirection, DIRECTION::Right);
    InputManager::DirectionEvent({0, 0}, false);
    InputManager::DirectionEvent({0, 1}, false);
    EXPECT_EQ(movement->getCurrentDirection(), DIRECTION::Right) << "no x input keeps the facing";
}

TEST_F(PlayerMovementTest, TurningIsLimitedPerStepAndEndsFacingTheDirection) {
    // Starts from a known rotation, since the angle below is measured from the Right facing.
    player->transform()->setRotation(game::facingRotation(DIRECTION::Right));
    movement->SetDirection(DIRECTION::Left);
    movement->updateDirection();
    const float turned =
        qv::Quat::angle(player->transform()->rotation(), game::facingRotation(DIRECTION::Right));
    // The limit is 15 radians a second: 15 * 0.02 = 0.3 rad, about 17.19 degrees for one call.
    EXPECT_NEAR(turned, 15 * 0.02f * qv::mathf::Rad2Deg, 1e-2f);
    // With the first call this makes 21 steps, enough for 361 degrees, so a turn of up to 180 has
    // finished. The forward check then shows that turning stops at the target instead of running
    // past it.
    for (int i = 0; i < 20; ++i)
        movement->updateDirection();
    EXPECT_TRUE(qvtest::near(player->transform()->forward(), {0, 0, -1}))
        << "faces along (0, 0, -Left)";
}

// Input is negated on both axes: x = 1 gives -3 and y = 0.5 gives -0.75, from speeds of 3 and 1.5.
// The axes are scaled separately, so a diagonal keeps full speed on each. The band is |z| < 2.5,
// with 2.5 itself counted as outside. Out there, depth input leading back in drops the x speed,
// while depth input leading further out is itself dropped and x is kept.
TEST_F(PlayerMovementTest, GroundVelocityInsideAndAtTheEdgesOfTheDepthBand) {
    const qv::Vec3 before{7, 7, 7};
    struct Case {
        float z;
        qv::Vec2 input;
        qv::Vec3 velocity;
    };
    // At z = -2.6, (1, -1) heads back toward 0 and yields z speed 1.5 with x at 0; (1, 1) heads
    // outward and yields x speed -3 with z at 0. At z = 2.6 the depth signs swap.
    const Case cases[] = {
        {0, {1, 0.5f}, {-3, kGravityStep, -0.75f}}, {2.4f, {-1, -1}, {3, kGravityStep, 1.5f}},
        {-2.6f, {0, -1}, {0, kGravityStep, 1.5f}},  {-2.6f, {0, 1}, {0, kGravityStep, 0}},
        {-2.6f, {1, -1}, {0, kGravityStep, 1.5f}},  {-2.5f, {1, -1}, {0, kGravityStep, 1.5f}},
        {-2.6f, {1, 1}, {-3, kGravityStep, 0}},     {2.6f, {0, 1}, {0, kGravityStep, -1.5f}},
        {2.6f, {0, -1}, {0, kGravityStep, 0}},      {2.6f, {1, 1}, {0, kGravityStep, -1.5f}},
        {2.6f, {-1, -1}, {3, kGravityStep, 0}},     {2.5f, {1, 0}, {-3, kGravityStep, 0}},
        {2.5f, {0, 1}, {0, kGravityStep, -1.5f}},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since one expectation serves all the cases.
        const std::string what = "z " + std::to_string(c.z) + " input (" +
                                 std::to_string(c.input.x) + ", " + std::to_string(c.input.y) + ")";
        placeAt({0, 0, c.z});
        // Starts x and z at 7, so a component the step failed to overwrite would stand out; y
        // starts at 0 to leave just the one gravity step.
        body->setVelocity({before.x, 0, before.z});
        InputManager::DirectionEvent(c.input, false);
        step();
        EXPECT_TRUE(qvtest::near(body->velocity(), c.velocity)) << what;
    }
}

TEST_F(PlayerMovementTest, NoInputStopsAndReturnsToIdle) {
    state->SetState(UNITSTATE::RUN);
    body->setVelocity({5, 0, 1});
    InputManager::DirectionEvent({0, 0}, false);
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {0, kGravityStep, 0})) << "stopped";
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    // Zero although the body still carries the gravity step on y, so on this path the parameter is
    // not the velocity's magnitude.
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 0);
    EXPECT_FALSE(animator->getBool("Run"));
}

// The refused taps come before the accepted one, because a RUN state set too early would hide
// them. The state changes in the event itself, ahead of step().
TEST_F(PlayerMovementTest, DoubleTapRunsOnlyOnTheGroundWithSidewaysInput) {
    InputManager::DirectionEvent({0, 1}, true);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE) << "no x input";
    placeAt({0, 3, 0});
    InputManager::DirectionEvent({1, 0}, true);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE) << "in the air";
    placeAt({0, 0, 0});
    InputManager::DirectionEvent({1, 0}, true);
    EXPECT_EQ(state->currentState, UNITSTATE::RUN);
    step();
    // Running doubles the walking speed of 3, with the same flipped sign.
    EXPECT_NEAR(body->velocity().x, -6, 1e-5f);
    EXPECT_TRUE(animator->getBool("Run"));
    // The magnitude counts vertical speed as well: the root of 36 + 0.196 squared is about 6.003,
    // which the tolerance tells apart from 6.
    EXPECT_NEAR(animator->getFloat("MovementSpeed"), body->velocity().magnitude(), 1e-5f);
}

// No direction event is sent first, so unlike the double tap this route asks for no sideways
// input.
TEST_F(PlayerMovementTest, TheRunActionRunsOnAnyButtonPhase) {
    InputManager::onInputEvent.invoke("Run", game::BUTTONSTATE::RELEASE);
    EXPECT_EQ(state->currentState, UNITSTATE::RUN);
}

// An accepted press raises a flag for the next fixed update. No step runs here to use it up, so
// the accepted press has to come last.
TEST_F(PlayerMovementTest, JumpIsRefusedInTheAirAndWhileJumping) {
    placeAt({0, 3, 0});
    press("Jump");
    EXPECT_FALSE(movement->JumpNextFixedUpdate) << "falling";
    placeAt({0, 0, 0});
    state->SetState(UNITSTATE::JUMPING);
    press("Jump");
    EXPECT_FALSE(movement->JumpNextFixedUpdate) << "already jumping";
    // Back to a state that may jump, so the button phase alone is what turns the release down.
    state->SetState(UNITSTATE::IDLE);
    game::InputManager::onInputEvent.invoke("Jump", game::BUTTONSTATE::RELEASE);
    EXPECT_FALSE(movement->JumpNextFixedUpdate) << "a release is no jump";
    press("Jump");
    EXPECT_TRUE(movement->JumpNextFixedUpdate);
}

TEST_F(PlayerMovementTest, AJumpTakesOffFallsAndLandsWithARecovery) {
    // Gives the take-off some horizontal speed to remove.
    body->setVelocity({4, 0, 1});
    press("Jump");
    rt.tick(0.02f);
    EXPECT_EQ(state->currentState, UNITSTATE::JUMPING);
    EXPECT_TRUE(movement->jumpInProgress);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f) << "horizontal speed is dropped";
    EXPECT_TRUE(animator->getBool("JumpInProgress"));
    EXPECT_TRUE(animator->getBool("JumpUp"));

    bool fell = false;
    int steps = 0;
    // At most 200 steps, 4 seconds, so a fighter that never lands fails the state check below
    // instead of hanging the test.
    while (state->currentState == UNITSTATE::JUMPING && steps++ < 200) {
        animator->setBool("JumpKickActive", true);  // as a jump kick would
        rt.tick(0.02f);
        // Landing clears Falling again, so it has to be noted during the flight.
        fell = fell || animator->getBool("Falling");
    }
    EXPECT_TRUE(fell);
    ASSERT_EQ(state->currentState, UNITSTATE::LAND);
    EXPECT_FALSE(movement->jumpInProgress);
    EXPECT_FALSE(animator->getBool("JumpInProgress"));
    EXPECT_FALSE(animator->getBool("JumpKickActive")) << "landing ends the kick's window";
    EXPECT_FALSE(animator->getBool("Falling"));
    EXPECT_FLOAT_EQ(animator->getFloat("MovementSpeed"), 0);

    rt.tick(0.02f);
    EXPECT_EQ(state->currentState, UNITSTATE::LAND) << "recovering";
    // Makes seven ticks since landing, 0.14 s: recovery outlasts the first and is over by the
    // last.
    for (int i = 0; i < 6; ++i)
        rt.tick(0.02f);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
}

TEST_F(PlayerMovementTest, AStoppedJoystickSuspendsWalking) {
    // Added once the player has already started, so movement can't have picked it up at its own
    // start.
    auto* combat = player->addComponent<game::PlayerCombat>();
    qv::GameObject* stick = rt.createObject("joystick");
    auto* joystick = stick->addComponent<game::UIJoystick>();
    combat->Joystick = stick;
    joystick->Stop_JoyStick_During_Grab = true;
    InputManager::DirectionEvent({1, 0}, false);
    body->setVelocity({1, 2, 3});
    step();
    // Even the gravity step is left out while the stick is stopped.
    EXPECT_TRUE(qvtest::near(body->velocity(), {1, 2, 3})) << "held during a grab";
    joystick->Stop_JoyStick_During_Grab = false;
    // No new event is sent: the direction stored before the stop takes effect again.
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {-3, 2 + kGravityStep, 0})) << "walking again";
}

TEST_F(PlayerMovementTest, LandingAlwaysPlaysTheFootstep) {
    qv::AudioClipLibrary::instance().add({"step", 0.3f, "step.wav"});
    game::GameManager1::sound_volume = 1;
    qv::GameObject* sounds = rt.createObject("sounds");
    sounds->addComponent<qv::AudioSource>();
    auto* audio = sounds->addComponent<game::AudioPlayer>();
    game::AudioItem footstep;
    footstep.name = "FootStep";
    footstep.clip = {qv::AudioClipRef{"step"}};
    audio->AudioList = {footstep};
    // Counts voices by clip name. The sound from the first step is still listed at the second
    // count, so a repeated footstep would make it 2.
    auto steps = [&] {
        int n = 0;
        for (const qv::AudioVoice& v : qv::AudioSystem::of(rt).voices())
            n += v.clip.name == "step";
        return n;
    };
    state->SetState(UNITSTATE::JUMPKICK);
    // Fakes the end of a jump kick: the fighter already stands on the floor, so the next step
    // treats it as a landing without any take-off.
    movement->jumpInProgress = true;
    step();
    EXPECT_EQ(state->currentState, UNITSTATE::LAND);
    EXPECT_EQ(steps(), 1);
    step();
    EXPECT_EQ(steps(), 1) << "only on landing";
}

TEST_F(PlayerMovementTest, AirSteeringIsLimitedAndAddsDownwardSpeedWhenNotRising) {
    placeAt({0, 5, 0});
    movement->inputDirection = {-1, 1};
    movement->AllowDepthJumping = true;
    body->setVelocity({0, 2, 0});
    step();
    // Sideways speed builds up by 3 * 0.02 * 3 = 0.18 in a step, while depth goes straight to its
    // full 1.5.
    EXPECT_TRUE(qvtest::near(body->velocity(), {3 * 0.02f * 3, 2, -1.5f}))
        << "rising keeps its vertical speed";
    EXPECT_FALSE(animator->getBool("Falling"));
    movement->AllowDepthJumping = false;
    // 2.9 + 0.18 would be 3.08 and is held at 3. The body is not rising, so y also loses 0.3, from
    // -1 to -1.3.
    body->setVelocity({2.9f, -1, 0.5f});
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {3, -1.3f, 0}))
        << "x capped at AirMaxSpeed, no depth steering";
    EXPECT_TRUE(animator->getBool("Falling"));
}

TEST_F(PlayerMovementTest, DefendingTurnsButDoesNotMove) {
    player->transform()->setRotation(game::facingRotation(DIRECTION::Right));
    state->SetState(UNITSTATE::DEFEND);
    movement->SetDirection(DIRECTION::Left);
    // This would give -1.5 on z if walking were allowed. While defending, the step writes no
    // velocity at all, gravity included.
    movement->inputDirection = {0, 1};
    body->setVelocity({1, 0, 0});
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {1, 0, 0})) << "untouched";
    EXPECT_GT(
        qv::Quat::angle(player->transform()->rotation(), game::facingRotation(DIRECTION::Right)),
        1.0f);
}

TEST_F(PlayerMovementTest, AWallAheadStopsTheWalk) {
    qv::GameObject* wall = rt.createObject("wall");
    wall->layer = kGroundLayer;
    auto* box = wall->addComponent<qv::BoxCollider>();
    box->center = {-0.75f, 1, 0};
    // Spans x from -1 to -0.5, leaving a gap of 0.1 between the near face and the capsule's radius
    // of 0.4.
    box->size = {0.5f, 2, 4};
    InputManager::DirectionEvent({1, 0}, false);  // walking toward -x, into the wall
    EXPECT_TRUE(movement->WallInFront());
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {0, kGravityStep, 0})) << "stopped at the wall";
    InputManager::DirectionEvent({-1, 0}, false);
    // The probe follows the new facing as soon as the event is handled; no step is needed in
    // between.
    EXPECT_FALSE(movement->WallInFront());
}

TEST_F(PlayerMovementTest, OtherStatesAndDeathLeaveTheBodyAlone) {
    state->SetState(UNITSTATE::PUNCH);
    InputManager::DirectionEvent({1, 0}, true);
    InputManager::DirectionEvent({1, 0}, true);
    press("Jump");
    body->setVelocity({1, 2, 3});
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {1, 2, 3})) << "combat owns the punch";
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH);
    EXPECT_FALSE(movement->JumpNextFixedUpdate);
    EXPECT_EQ(movement->getCurrentDirection(), DIRECTION::Right) << "no turn while punching";
    EXPECT_EQ(movement->inputDirection, (qv::Vec2{1, 0})) << "the stick is kept for afterwards";

    // Leaves the punch first, so that death is the only thing holding the body below.
    state->SetState(UNITSTATE::IDLE);
    player->sendMessage("Death");
    EXPECT_TRUE(movement->isDead);
    EXPECT_TRUE(qvtest::near(body->velocity(), {0, 0, 0})) << "death stops the body";
    InputManager::DirectionEvent({1, 0}, false);
    // Death zeroed the velocity, so a fresh value is needed to show that a step no longer touches
    // it.
    body->setVelocity({1, 2, 3});
    step();
    EXPECT_TRUE(qvtest::near(body->velocity(), {1, 2, 3})) << "dead";
}

// The same event is sent twice, with the enabled flag as the only difference: disabling has to cut
// the component off from the static event, and enabling has to connect it again.
TEST_F(PlayerMovementTest, ADisabledComponentHearsNoInput) {
    movement->setEnabled(false);
    InputManager::DirectionEvent({1, 0}, true);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    movement->setEnabled(true);
    InputManager::DirectionEvent({1, 0}, true);
    EXPECT_EQ(state->currentState, UNITSTATE::RUN);
}

}  // namespace

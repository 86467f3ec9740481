// The player's attacks and combos: combo steps and their window, the hit box, the jump kick,
// the combat facing, blocking and being hit. A fighter built in code stands on a floor with
// training dummies as targets; the model's animation events are called as the clips would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/level/CamShake.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/model/UnitState.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIJoystick.h"
#include "game/units/TrainingDummy.h"
#include "game/units/UnitAnimator.h"
#include "tests/game/game_fixture.h"
#include "tests/game/unit_fixture.h"

namespace {

using game::BUTTONSTATE;
using game::DamageObject;
using game::DamageObjectRef;
using game::DIRECTION;
using game::PlayerCombat;
using game::UNITSTATE;

// A new object is made on each call, so two records with equal numbers are still different
// pointers. The tests rely on this when they compare lastAttack with an entry of a combo.
DamageObjectRef record(const char* trigger, float duration = 0.3f) {
    auto d = std::make_shared<DamageObject>();
    d->animTrigger = trigger;
    d->damage = 2;
    d->duration = duration;
    d->comboResetTime = 0.3f;
    d->CollSize = 1;
    d->collDistance = 1;
    d->collHeight = 1;
    return d;
}

// The fixture steps time by hand in frames of kFrame and calls the model's events itself. A blow
// therefore tests its box only when a test calls Check4Hit; the jump kick does so on its own while
// frames run.
class PlayerCombatTest : public gametest::GameTest {
  protected:
    // The tests rely on this layout: floor top at y = 0, player at the origin, three punches, two
    // kicks, and a combat facing toward +x.
    void SetUp() override {
        gametest::registerTestTypes();
        qv::LayerTable::define(8, "Player");
        qv::LayerTable::define(9, "Enemy");
        qv::LayerTable::define(10, "Environment");

        qv::GameObject* floor = rt.createObject("floor");
        floor->layer = 10;
        auto* ground = floor->addComponent<qv::BoxCollider>();
        // The box is 1 high around y = -0.5, so it spans -1 to 0 and its top lies at the player's
        // feet.
        ground->size = {40, 1, 10};
        ground->center = {0, -0.5f, 0};

        qv::GameObject* cameraObject = rt.createObject("camera");
        cameraObject->tag = "MainCamera";
        cameraObject->addComponent<qv::Camera>();
        shake = cameraObject->addComponent<game::CamShake>();
        // The jump kick test reads the camera's local x to notice a shake, so x needs a curve that
        // is not zero.
        shake->camShakeX = {{{0, 1, 0, 0}}};

        player = rt.createObject("player");
        player->tag = "Player";
        player->layer = 8;
        state = player->addComponent<game::UnitState>();
        player->addComponent<game::HealthSystem>();
        auto* body = player->addComponent<qv::Rigidbody>();
        // Without gravity the player keeps its height, so timing tests are not disturbed by
        // falling. The knock-down test turns gravity on for itself.
        body->useGravity = false;
        auto* capsule = player->addComponent<qv::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 2;
        combat = player->addComponent<PlayerCombat>();
        combat->PunchCombo = {record("Punch1"), record("Punch2"), record("Punch3")};
        combat->KickCombo = {record("Kick1"), record("Kick2")};
        combat->JumpKickData = record("JumpKick");
        // The jump kick gets a box twice the size of the other records, so that two dummies at
        // different depths are both in reach.
        combat->JumpKickData->CollSize = 2;
        model = rt.createObject("model", player->transform());
        animator = model->addComponent<qv::Animator>();
        animator->controller = {"CombatTest"};
        unitAnimator = model->addComponent<game::UnitAnimator>();
        // One frame runs before the first stick event, so that the components have started by the
        // time it arrives.
        rt.tick(kFrame);
        face(1);  // stick to the left: facing Left, toward +x
    }

    // The dummy goes on the Enemy layer with its feet at the given point. Its box is 0.6 wide and
    // deep, so one placed at x = 1 covers 0.7 to 1.3.
    game::TrainingDummy* dummy(qv::Vec3 at) {
        qv::GameObject* go = gametest::makeUnit(rt, "dummy", "Untagged", 100);
        go->layer = 9;
        go->transform()->setPosition(at);
        auto* box = go->addComponent<qv::BoxCollider>();
        box->center = {0, 1, 0};
        box->size = {0.6f, 2, 0.6f};
        auto* d = go->addComponent<game::TrainingDummy>();
        d->reviveTime = 0;
        return d;
    }
    // The event is static and names no receiver: the press reaches the player through its
    // subscription, as real input would.
    void press(const char* action) {
        game::InputManager::onInputEvent.invoke(action, BUTTONSTATE::PRESS);
    }
    // A stick pushed to the right gives Right; to the left gives Left.
    void face(float stickX) { game::InputManager::DirectionEvent({-stickX, 0}, false); }
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient of 5.9999 gives 6 frames,
    // where a bare cast would give 5 and shift the timings checked below.
    void wait(float seconds) { rt.run(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    // Runs until the combat's Ready has put the player back to idle (or a frame limit).
    void waitForIdle() {
        // Reaching the limit of 300 frames raises no failure, so a test that depends on idle has
        // to check the state afterwards. If the player is already idle, no frame runs.
        for (int i = 0; i < 300 && state->currentState != UNITSTATE::IDLE; ++i)
            rt.tick(kFrame);
    }
    // The step of the punch combo started last, or -1.
    int punchStep() const {
        // The match is by pointer, not by content. lastAttack is kept after a step has ended, so
        // the answer stays valid while the player is idle again.
        for (size_t i = 0; i < combat->PunchCombo.size(); ++i)
            if (combat->lastAttack == combat->PunchCombo[i]) return static_cast<int>(i);
        return -1;
    }
    // The blow's direction comes from where its inflictor stands. With the fixture's facing toward
    // +x, a positive x is a blow from the front and a negative one a blow from behind.
    DamageObjectRef blowFrom(float x, int damage = 5) {
        qv::GameObject* enemy = rt.createObject("enemy");
        enemy->transform()->setPosition({x, 0, 0});
        return std::make_shared<DamageObject>(damage, enemy);
    }
    // The player starts with 20 points, so one default blow of 5 leaves the 15 that several tests
    // expect.
    int health() const { return player->getComponent<game::HealthSystem>()->CurrentHp; }

    qv::GameObject* player = nullptr;
    qv::GameObject* model = nullptr;
    game::UnitState* state = nullptr;
    PlayerCombat* combat = nullptr;
    qv::Animator* animator = nullptr;
    game::UnitAnimator* unitAnimator = nullptr;
    game::CamShake* shake = nullptr;
};

TEST_F(PlayerCombatTest, ThreeQuickPunchesPlayStepsZeroOneTwo) {
    // The target stands in reach because a chain that continues on hits would break off after a
    // miss.
    game::TrainingDummy* target = dummy({1, 0, 0});
    std::vector<int> started;
    // Only a change of step is stored, so many frames in the same step leave one entry. A chain
    // that wrapped round would show up as a further 0 at the end.
    auto note = [&] {
        if (started.empty() || started.back() != punchStep()) started.push_back(punchStep());
    };
    press("Punch");
    note();
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH);
    for (int step = 0; step < 3; ++step) {
        wait(0.1f);
        // The step lasts 0.3 s and 0.1 s have passed, so this press comes while the blow is still
        // playing and punchStep must not move yet.
        press("Punch");  // only buffers while the step plays
        EXPECT_EQ(punchStep(), step);
        unitAnimator->Check4Hit();
        // For steps 0 and 1 the loop stops as soon as the buffered step starts. For step 2 nothing
        // follows, so it runs all 30 frames and would catch an unwanted fourth blow.
        for (int i = 0; i < 30 && punchStep() == step; ++i) {
            rt.tick(kFrame);
            note();
        }
    }
    // The third press came during the last step: it buffered nothing, so the chain ends.
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(target->hitCount, 3);
    waitForIdle();
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    press("Punch");
    EXPECT_EQ(punchStep(), 0);
}

TEST_F(PlayerCombatTest, APressAfterTheComboWindowRestartsAtStepZero) {
    dummy({1, 0, 0});
    struct Case {
        const char* what;
        float idleSeconds;  // after the step has ended (0.3 s window follows its 0.3 s)
        int expectedStep;
    } cases[] = {{"inside the window the chain goes on", 0.1f, 1},
                 {"after the window it starts again", 0.4f, 0}};
    for (const Case& c : cases) {
        // The pause lets the window of the previous case run out, and attackNum = -1 makes the
        // next press start at step 0, so the cases do not affect one another.
        wait(1);
        combat->attackNum = -1;
        press("Punch");
        unitAnimator->Check4Hit();
        waitForIdle();
        // Measured from the start of the blow, the window closes at 0.3 + 0.3 = 0.6 s. Waiting 0.1
        // s after idle puts the press at about 0.4 s, inside it; waiting 0.4 s puts it at about
        // 0.7 s, outside.
        wait(c.idleSeconds);
        press("Punch");
        EXPECT_EQ(punchStep(), c.expectedStep) << c.what;
        waitForIdle();
    }
}

TEST_F(PlayerCombatTest, AStepThatHitNothingRestartsTheChain) {
    // No dummy is created in this test, so both runs miss and differ only in comboContinueOnHit.
    for (bool continueOnHit : {true, false}) {
        wait(1);
        combat->comboContinueOnHit = continueOnHit;
        combat->attackNum = -1;
        press("Punch");
        // The first press starts step 0; the second is remembered until that step ends.
        press("Punch");
        EXPECT_TRUE(combat->continuePunchCombo);
        unitAnimator->Check4Hit();  // nothing in the box
        EXPECT_FALSE(combat->targetHit);
        // 0.35 s is just past the 0.3 s step, so the buffered press has by now been either dropped
        // or turned into step 1.
        wait(0.35f);
        if (continueOnHit) {
            EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
            // A cleared lastAttackTime closes the combo window, which is why the press that
            // follows starts at step 0 although it comes at once.
            EXPECT_EQ(combat->lastAttackTime, 0);
            press("Punch");
            EXPECT_EQ(punchStep(), 0);
        } else {
            EXPECT_EQ(punchStep(), 1) << "the buffered step plays although nothing was hit";
        }
        waitForIdle();
    }
}

TEST_F(PlayerCombatTest, KicksChainTheSameWayAndSwitchingStartsTheOtherCombo) {
    dummy({1, 0, 0});
    press("Kick");
    EXPECT_EQ(state->currentState, UNITSTATE::KICK);
    EXPECT_EQ(combat->lastAttack, combat->KickCombo[0]);
    press("Punch");  // a punch press during a kick neither buffers nor starts
    EXPECT_FALSE(combat->continuePunchCombo);
    press("Kick");
    EXPECT_TRUE(combat->continueKickCombo);
    unitAnimator->Check4Hit();
    // 0.32 s is just past the first kick's 0.3 s and well before the second one's end, so the
    // second kick is seen while it plays.
    wait(0.32f);
    EXPECT_EQ(combat->lastAttack, combat->KickCombo[1]);
    EXPECT_EQ(state->currentState, UNITSTATE::KICK);
}

TEST_F(PlayerCombatTest, TheHitBoxLiesInFrontForTheFacingAtTheAttackStart) {
    game::TrainingDummy* ahead = dummy({1, 0, 0});
    game::TrainingDummy* behind = dummy({-1, 0, 0});
    // At z = 1.5 with a depth of 0.6 the nearest side of this dummy is at z = 1.2. It has the
    // right x but stands outside the box sideways.
    game::TrainingDummy* tooDeep = dummy({1, 0, 1.5f});
    press("Punch");
    // An approach may turn the combat facing mid-blow; the box stays where the blow began.
    combat->currentDirection = DIRECTION::Right;
    unitAnimator->Check4Hit();
    EXPECT_EQ(ahead->hitCount, 1);
    EXPECT_EQ(behind->hitCount, 0);
    EXPECT_EQ(tooDeep->hitCount, 0);
    // The record was made without an inflictor; the attack fills in the player, so whoever is
    // struck can tell where the blow came from.
    EXPECT_EQ(combat->PunchCombo[0]->inflictor.get(), player);
    waitForIdle();
    wait(1);
    // After the turn the same punch must reach the dummy at x = -1, and the count of the one at x
    // = 1 must stay where it was.
    face(-1);
    press("Punch");
    unitAnimator->Check4Hit();
    EXPECT_EQ(behind->hitCount, 1);
    EXPECT_EQ(ahead->hitCount, 1);
}

TEST_F(PlayerCombatTest, TheJumpKickHitsEachTargetOnceForAsLongAsItLasts) {
    game::TrainingDummy* a = dummy({1, 0, 0.3f});
    game::TrainingDummy* b = dummy({1.4f, 0, -0.3f});
    game::TrainingDummy* far = dummy({4, 0, 0});
    // No real jump takes place. The state and the animator's grounded flag are set by hand to what
    // the attack code would find in the air.
    state->SetState(UNITSTATE::JUMPING);
    animator->setBool("isGrounded", false);
    rt.tick(kFrame);
    press("Punch");  // in the air "Punch" and "Kick" both kick
    EXPECT_EQ(state->currentState, UNITSTATE::JUMPKICK);
    EXPECT_EQ(combat->lastAttack, combat->JumpKickData);
    EXPECT_TRUE(animator->getBool("JumpKickActive"));
    // At 0.05 s the kick has started but its hit window, which opens at 0.1 s, has not, so a
    // target already in reach is still untouched.
    wait(0.05f);
    EXPECT_EQ(a->hitCount, 0) << "the kick's window opens after 0.1 s";
    for (int i = 0; i < 30 && a->hitCount == 0; ++i)
        rt.tick(kFrame);
    EXPECT_EQ(a->hitCount, 1);
    // This is read right after the frame that hit, while the shake still displaces the camera.
    EXPECT_NE(shake->transform()->localPosition().x, 0) << "each target hit shakes the camera";
    wait(0.5f);
    press("Kick");  // not an attack state: ignored
    wait(0.5f);
    EXPECT_EQ(a->hitCount, 1);
    EXPECT_EQ(b->hitCount, 1);
    EXPECT_EQ(far->hitCount, 0);
    // No timer ends a jump kick: it lasts until landing changes the state.
    EXPECT_EQ(state->currentState, UNITSTATE::JUMPKICK);
    // Landing is also set by hand. Leaving JUMPKICK ends the running kick, and a second jump then
    // starts with no target marked as hit.
    state->SetState(UNITSTATE::LAND);
    wait(0.2f);
    state->SetState(UNITSTATE::JUMPING);
    press("Kick");
    wait(0.2f);
    EXPECT_EQ(a->hitCount, 2) << "a new jump kick may hit again";
}

TEST_F(PlayerCombatTest, TheCombatFacingFollowsEachDirectionEventAtOnce) {
    face(-1);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right);
    // A weak push turns as fully as a strong one: the sign of x decides. Here face passes -0.3 on,
    // which gives Left.
    face(0.3f);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
    game::InputManager::DirectionEvent({0, 1}, false);  // no x: kept
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
    press("Punch");
    // Facing Left the root looks along -z; the hit box uses this facing.
    EXPECT_NEAR(player->transform()->forward().z, -1, 1e-5f);
    face(-1);  // not a movement state while punching
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
}

TEST_F(PlayerCombatTest, CombatAndMovementTurnOnTheSameEvent) {
    auto* movement = player->addComponent<game::PlayerMovement>();
    // The movement component was added after SetUp, so it needs a frame of its own to start before
    // it can hear the stick.
    rt.tick(kFrame);
    // The player starts out facing Left, so these values give Right, Left, Right. Each event flips
    // the facing, and a component that missed one would disagree at once.
    for (float x : {-1.0f, 1.0f, -0.4f}) {
        face(x);
        EXPECT_EQ(combat->currentDirection, movement->getCurrentDirection()) << x;
        // The unit animator holds a facing of its own, which has to follow the combat's.
        EXPECT_EQ(combat->animator->currentDirection, combat->currentDirection) << x;
    }
}

// A blocked blow leaves both the health and the guard as they were; one that gets through costs
// health and replaces DEFEND by HIT. Each case checks both effects.
TEST_F(PlayerCombatTest, BlockingTurnsAwayFacedBlowsUnlessTheyOverrideIt) {
    struct Case {
        const char* what;
        float from;
        bool override;
        bool fromBehindToo;
        bool blocked;
    } cases[] = {
        {"faced", 2, false, false, true},
        {"from behind", -2, false, false, false},
        {"from behind, guarding all round", -2, false, true, true},
        {"faced but unblockable", 2, true, false, false},
    };
    for (const Case& c : cases) {
        // The pause keeps this blow clear of the minimum time between two blows, so a blow without
        // effect can only be a blocked one.
        wait(1);
        game::InputManager::defendKeyDown = true;
        // The defend key is a flag read during a frame, not an event, so a frame must pass before
        // the guard is up.
        rt.tick(kFrame);
        ASSERT_EQ(state->currentState, UNITSTATE::DEFEND) << c.what;
        combat->blockAttacksFromBehind = c.fromBehindToo;
        DamageObjectRef blow = blowFrom(c.from);
        blow->DefenceOverride = c.override;
        const int before = health();
        combat->Hit(blow);
        EXPECT_EQ(health() == before, c.blocked) << c.what;
        EXPECT_EQ(state->currentState, c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT) << c.what;
        // The flag is static and stays set until it is cleared. Left on, it would hold the guard
        // and waitForIdle would run into its limit.
        game::InputManager::defendKeyDown = false;
        waitForIdle();
    }
}

TEST_F(PlayerCombatTest, AHitStunsCancelsThePendingReadyAndRecovers) {
    // The first blow also has to lie outside the minimum time between blows, so some time must
    // pass after the start.
    wait(1);
    press("Punch");
    wait(0.1f);
    combat->Hit(blowFrom(2));
    EXPECT_EQ(state->currentState, UNITSTATE::HIT);
    // Either of the two hit animations is accepted, as the test does not depend on which one was
    // picked.
    EXPECT_TRUE(animator->getBool("Hit1") || animator->getBool("Hit2"));
    EXPECT_EQ(health(), 15);
    // The punch would have ended 0.3 s after it started; the stun lasts 0.4 s from the hit.
    wait(0.3f);
    EXPECT_EQ(state->currentState, UNITSTATE::HIT);
    wait(0.15f);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
}

TEST_F(PlayerCombatTest, BlowsTooCloseTogetherOrWhileImmuneAreIgnored) {
    wait(1);
    combat->Hit(blowFrom(2));
    wait(0.1f);
    combat->Hit(blowFrom(2));
    EXPECT_EQ(health(), 15) << "within hitThreshold of the last blow";
    // By now 0.6 s have passed since the blow that was taken, which is long enough for another
    // one. What turns the next blow away is Can_Get_Hit alone.
    wait(0.5f);
    combat->Can_Get_Hit = false;
    combat->Hit(blowFrom(2));
    EXPECT_EQ(health(), 15);
    // Ignored blows do not count toward the knock-down either.
    EXPECT_EQ(combat->hitKnockDownCount, 1);
}

TEST_F(PlayerCombatTest, TheThirdHitInARowOrAnyInTheAirCountsAsAKnockDown) {
    // The knock-down throws the player up: it has to come down again.
    player->getComponent<qv::Rigidbody>()->useGravity = true;
    wait(1);
    // The blows come 0.5 s apart, inside the 2 s that keep a series going. The counter reads 1,
    // then 2, and the third blow sets it back to 0 as it knocks the player down. One point of
    // damage each keeps the player alive.
    for (int i = 1; i <= 3; ++i) {
        combat->Hit(blowFrom(2, 1));
        EXPECT_EQ(combat->hitKnockDownCount, i == 3 ? 0 : i) << i;
        wait(0.5f);
    }
    // The third blow knocked the player down; it is up again after the fall, the slide and the
    // stand-up.
    wait(4);
    // The new series has to begin with a player who is standing, so the test stops here if the
    // recovery is not finished.
    ASSERT_EQ(state->currentState, UNITSTATE::IDLE);
    combat->Hit(blowFrom(2, 1));
    EXPECT_EQ(combat->hitKnockDownCount, 1) << "more than 2 s after the last: a new series";
    wait(0.5f);
    player->transform()->setPosition({0, 3, 0});  // off the ground
    combat->Hit(blowFrom(2, 1));
    // This is the second blow of the series and would read 2 on the ground. The 0 shows that being
    // in the air made it a knock-down.
    EXPECT_EQ(combat->hitKnockDownCount, 0);
}

TEST_F(PlayerCombatTest, ABlowThatKillsEndsTheReaction) {
    wait(1);
    player->getComponent<game::HealthSystem>()->CurrentHp = 5;
    // The punch gives the player a state other than idle, so it is visible that the deadly blow
    // changed nothing.
    press("Punch");
    combat->Hit(blowFrom(2, 5));
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH) << "no hit-stun for a dead player";
}

TEST_F(PlayerCombatTest, AMissedHitTestFreesTheJoystickAndAMissedGrabLetsGo) {
    qv::GameObject* stick = rt.createObject("stick");
    stick->tag = "JoyStick";
    auto* joystick = stick->addComponent<game::UIJoystick>();
    // The stick was created after the player had started, so the reference is set by hand.
    combat->Joystick = stick;
    joystick->Stop_JoyStick_During_Grab = true;
    joystick->returnToStartPos = false;
    // The three flags are set to the opposite of what a miss should leave behind; otherwise the
    // checks would pass without any work done.
    combat->Can_Get_Hit = false;
    // The grab is started directly through doAttack, without input. GrabCombo used here is a
    // different state from GRABCOMBO, which the test of the model's events uses.
    combat->doAttack(record("GrabCombo"), UNITSTATE::GrabCombo, "GrabCombo");
    unitAnimator->Check4Hit();
    EXPECT_TRUE(joystick->returnToStartPos);
    EXPECT_FALSE(joystick->Stop_JoyStick_During_Grab);
    EXPECT_TRUE(combat->Can_Get_Hit);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    EXPECT_TRUE(animator->getBool("idle_brel"));
}

TEST_F(PlayerCombatTest, SpecialKicksAndRunningAttacksStartTheirOwnRecords) {
    // The fixture leaves these records empty, so they are filled before the matching buttons are
    // pressed.
    combat->NEWKICK = record("NewKick");
    combat->Big_punch = record("BigPunch");
    combat->RunningPunch = record("RunningPunch");
    qv::GameObject* hand = rt.createObject("hand", model->transform());
    // The big punch enlarges the transform held in weaponBone, eight times here, so the model
    // needs a hand for the effect to be seen.
    combat->weaponBone = hand->transform();
    press("NewKick");
    EXPECT_EQ(state->currentState, UNITSTATE::NewKick);
    EXPECT_EQ(combat->lastAttackInput, "NewKick");
    waitForIdle();
    press("BigPunch");
    EXPECT_EQ(state->currentState, UNITSTATE::BigPunch);
    EXPECT_EQ(hand->transform()->localScale(), (qv::Vec3{8, 8, 8}));
    waitForIdle();
    // Running is recognised by the state, and it makes the same "Punch" press choose RunningPunch
    // instead of a combo step. The attack must also clear "Run", or the run animation would go on.
    state->SetState(UNITSTATE::RUN);
    animator->setBool("Run", true);
    press("Punch");
    EXPECT_EQ(state->currentState, UNITSTATE::ATTACK);
    EXPECT_EQ(combat->lastAttack, combat->RunningPunch);
    EXPECT_FALSE(animator->getBool("Run"));
}

TEST_F(PlayerCombatTest, TheModelsEventsReachTheCombat) {
    dummy({1, 0, 0});
    combat->CanAttack = false;
    combat->CanAttackNext = false;
    unitAnimator->Allow_Attack();
    EXPECT_TRUE(combat->CanAttack);
    EXPECT_TRUE(combat->CanAttackNext);
    // The clip's "Ready" ends a step before its timer and starts the buffered one at once.
    press("Punch");
    press("Punch");
    unitAnimator->Check4Hit();
    wait(0.1f);
    unitAnimator->Ready();
    EXPECT_EQ(punchStep(), 1);
    // The first step's timer then ends the second step early, as the two notices race.
    wait(0.22f);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    EXPECT_EQ(punchStep(), 1);
    // During a grab combo the clips' "Ready" is not the end of the step.
    state->SetState(UNITSTATE::GRABCOMBO);
    unitAnimator->Ready();
    EXPECT_EQ(state->currentState, UNITSTATE::GRABCOMBO);
}

// The combat finds its partners by tag when it starts, so the HUD, the rig and the stick are all
// built before the first frame.
TEST(PlayerCombatStart, FindsTheHudTheRigAndTheJoystick) {
    gametest::registerTestTypes();
    qv::Runtime rt;
    qv::GameObject* hud = rt.createObject("hud");
    hud->tag = "ingamegui";
    auto* manager = hud->addComponent<game::GameManager>();
    auto* gui = hud->addComponent<game::IngameGui>();
    gui->setEnabled(false);  // its own start reads the stored progress
    qv::GameObject* mainCamera = rt.createObject("main");
    qv::GameObject* closeUp = rt.createObject("close-up");
    qv::GameObject* left = rt.createObject("left");
    qv::GameObject* right = rt.createObject("right");
    qv::GameObject* hitButton = rt.createObject("hit");
    qv::GameObject* defendButton = rt.createObject("defend");
    for (qv::GameObject* b : {hitButton, defendButton})
        b->addComponent<qv::Image>()->raycastTarget = false;
    gui->MAinCamera = mainCamera;
    gui->SecondCamera = closeUp;
    gui->Second_Cams_Left = {left};
    gui->SecondCams_Right = {right};
    gui->Hit_Button = hitButton;
    gui->dEFEND_bTN = defendButton;
    qv::GameObject* rig = rt.createObject("rig");
    rig->tag = "MC_gb";
    qv::GameObject* marker = rt.createObject("marker", rig->transform());
    // The marker is not looked up by its own name or tag; the combat takes it from the
    // CameraFollow on the tagged rig.
    rig->addComponent<game::CameraFollow>()->Player_Pos_For_Magic_Kick = marker;
    qv::GameObject* stick = rt.createObject("stick");
    stick->tag = "JoyStick";
    qv::GameObject* player = rt.createObject("player");
    player->addComponent<game::UnitState>();
    auto* combat = player->addComponent<PlayerCombat>();
    rt.tick();
    EXPECT_EQ(combat->ingame_gui_Script.get(), gui);
    EXPECT_EQ(combat->game_manager_script.get(), manager);
    EXPECT_EQ(combat->MainCamera.get(), mainCamera);
    EXPECT_EQ(combat->SecondCamera.get(), closeUp);
    EXPECT_EQ(combat->Button_HIT.get(), hitButton);
    EXPECT_EQ(combat->dEFEND_bTN.get(), defendButton);
    EXPECT_EQ(combat->Cam.get(), rig);
    EXPECT_EQ(combat->PLayer_Magic_Kick_Pos_OBJ.get(), marker);
    EXPECT_EQ(combat->Joystick.get(), stick);
    // Being struck frees the two buttons and switches the close-ups off, even when the blow
    // itself is ignored.
    combat->Can_Get_Hit = true;
    combat->Hit(std::make_shared<DamageObject>(1, stick));
    EXPECT_TRUE(hitButton->getComponent<qv::Image>()->raycastTarget);
    EXPECT_TRUE(defendButton->getComponent<qv::Image>()->raycastTarget);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

// The level shows its fighting controls only after the fighter has started.
TEST(PlayerCombatStart, AStickShownAfterTheStartIsStillFreedByAMiss) {
    gametest::registerTestTypes();
    qv::Runtime rt;
    qv::GameObject* stick = rt.createObject("stick");
    stick->tag = "JoyStick";
    auto* joystick = stick->addComponent<game::UIJoystick>();
    // The stick is inactive during the frame in which the combat starts and is shown afterwards. A
    // stick not found at the start must therefore still be found when a miss has to free it.
    stick->setActive(false);
    qv::GameObject* player = rt.createObject("player");
    player->addComponent<game::UnitState>();
    auto* combat = player->addComponent<PlayerCombat>();
    rt.tick();
    stick->setActive(true);
    joystick->Stop_JoyStick_During_Grab = true;  // as a grabbed enemy stops it
    // No attack has been started, so the record the hit test works from is supplied by hand. There
    // is no model either, which is why CheckForHit is called directly.
    combat->lastAttack = std::make_shared<DamageObject>(1, player);
    combat->CheckForHit();  // nothing in reach
    EXPECT_FALSE(joystick->Stop_JoyStick_During_Grab);
}

TEST_F(PlayerCombatTest, TheGuardHoldsOnlyFromTheDefendStatesAndDropsOnRelease) {
    game::InputManager::defendKeyDown = true;
    rt.tick(kFrame);
    EXPECT_EQ(state->currentState, UNITSTATE::DEFEND);
    EXPECT_TRUE(animator->getBool("Defend"));
    game::InputManager::defendKeyDown = false;
    rt.tick(kFrame);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    EXPECT_FALSE(animator->getBool("Defend"));
    // The player is now in a blow, so holding the key must leave the state alone. The first half
    // showed that the same key works from idle.
    press("Punch");
    game::InputManager::defendKeyDown = true;
    rt.tick(kFrame);
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH) << "no guard in the middle of a blow";
    // The flag is static and outlives this test's objects, so it is released here.
    game::InputManager::defendKeyDown = false;
}

TEST_F(PlayerCombatTest, SwitchingCombosRestartsTheChainWhenSoTuned) {
    dummy({1, 0, 0});
    for (bool reset : {false, true}) {
        wait(1);
        combat->resetComboChainOnChangeCombo = reset;
        combat->attackNum = -1;
        press("Punch");
        unitAnimator->Check4Hit();
        waitForIdle();
        press("Kick");  // inside the punch's window
        // Both combos share one step counter. The punch used step 0, so the kick goes on with
        // entry 1 unless the change of combo resets the counter, which gives entry 0.
        EXPECT_EQ(combat->lastAttack, combat->KickCombo[reset ? 0 : 1]) << reset;
        waitForIdle();
    }
}

TEST_F(PlayerCombatTest, FlyOnlyFiresItsTriggerAndAnEmptyKickComboStartsNothing) {
    press("Fly");
    EXPECT_TRUE(animator->getBool("flystart"));
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    // With no entry to choose, the press must leave lastAttack unset and the state idle instead of
    // indexing into an empty list.
    combat->KickCombo.clear();
    press("Kick");
    EXPECT_EQ(combat->lastAttack, nullptr);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
}

TEST_F(PlayerCombatTest, NothingStartsOutsideTheAttackStates) {
    state->SetState(UNITSTATE::HIT);
    press("Punch");
    EXPECT_EQ(combat->lastAttack, nullptr);
    // The state is set back to one that allows attacks, so that in the second half isDead is the
    // sole reason for the refusal.
    state->SetState(UNITSTATE::IDLE);
    combat->isDead = true;
    press("Punch");
    EXPECT_EQ(combat->lastAttack, nullptr);
}

}  // namespace

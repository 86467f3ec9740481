/*
 * Runs the player's side of a fight. Button events pass from OnInputEvent through the table in
 * dispatch to doAttack, which sets the unit state, fires the animation and schedules Ready.
 * CheckForHit applies lastAttack to what stands in the hit box, and Ready starts a buffered combo
 * step or returns to IDLE. Incoming blows enter at Hit and end in a block, a flinch, a knockdown
 * or death. The unit state gates most of these steps, so a change to when it is set affects them
 * all.
 */
#include "game/player/PlayerCombat.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/level/CamShake.h"
#include "game/level/CamShakeEffect.h"
#include "game/level/CameraFollow.h"
#include "game/level/ExtraPowerController.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/UIFader.h"
#include "game/level/UIManager.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/UnitState.h"
#include "game/model/fall_rest.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

bool pressed(BUTTONSTATE s) {
    return s == BUTTONSTATE::PRESS;
}

}  // namespace

// Tells an authored attack from an empty slot: a record without a trigger has no animation to
// play.
bool PlayerCombat::hasTrigger(const DamageObjectRef& record) {
    return record && !record->animTrigger.empty();
}

// Reads as IDLE without a UnitState, while setState then does nothing, so a unit lacking the
// component never appears to leave IDLE.
UNITSTATE PlayerCombat::state() const {
    const UnitState* s = playerState.get();
    return s ? s->currentState : UNITSTATE::IDLE;
}

void PlayerCombat::setState(UNITSTATE s) {
    if (UnitState* st = playerState.get()) st->SetState(s);
}

bool PlayerCombat::inStates(const std::vector<UNITSTATE>& states) const {
    return std::find(states.begin(), states.end(), state()) != states.end();
}

float PlayerCombat::now() const {
    return static_cast<float>(runtime().time().time);
}

// The handlers capture this component, so both tokens must be given back in onDisable; otherwise
// the events would go on calling a disabled or destroyed object.
void PlayerCombat::onEnable() {
    inputToken_ = InputManager::onInputEvent.subscribe(
        [this](const std::string& action, BUTTONSTATE s) { OnInputEvent(action, s); });
    directionToken_ = InputManager::onDirectionInputEvent.subscribe(
        [this](qv::Vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
}

void PlayerCombat::onDisable() {
    InputManager::onInputEvent.unsubscribe(inputToken_);
    InputManager::onDirectionInputEvent.unsubscribe(directionToken_);
}

// Gathers the parts that the rest of the class uses. Missing ones are left null and tested where
// they are used; just the animator, the state and the body are reported in the log.
void PlayerCombat::start() {
    qv::Runtime& rt = runtime();
    animator = getComponentInChildren<UnitAnimator>();
    playerState = getComponent<UnitState>();
    rb = getComponent<qv::Rigidbody>();

    Joystick = rt.findWithTag("JoyStick");
    // Without this HUD object the cameras and buttons keep the values they had before start.
    if (qv::GameObject* hud = rt.findWithTag("ingamegui")) {
        game_manager_script = hud->getComponent<GameManager>();
        if (auto* gui = hud->getComponent<IngameGui>()) {
            ingame_gui_Script = gui;
            MainCamera = gui->MAinCamera;
            SecondCamera = gui->SecondCamera;
            Second_Cams_Left = gui->Second_Cams_Left;
            SecondCams_Right = gui->SecondCams_Right;
            Button_HIT = gui->Hit_Button;
            dEFEND_bTN = gui->dEFEND_bTN;
        }
    }
    Cam = rt.findWithTag("MC_gb");
    if (qv::GameObject* rig = Cam.get())
        if (auto* follow = rig->getComponent<CameraFollow>())
            PLayer_Magic_Kick_Pos_OBJ = follow->Player_Pos_For_Magic_Kick;

    EnemyLayer = qv::LayerTable::nameToLayer("Enemy");
    DestroyableObjectLayer = qv::LayerTable::nameToLayer("DestroyableObject");
    EnvironmentLayer = qv::LayerTable::nameToLayer("Environment");
    // A bit mask, unlike the three layer indices above: if the two layers were 8 and 9, the mask
    // would be 256 + 512 = 768.
    HitLayerMask = static_cast<int>(qv::LayerTable::getMask({"Enemy", "DestroyableObject"}));

    const std::string& self = gameObject()->name;
    if (!animator) qv::log::dev("No player animator found inside " + self);
    if (!playerState) qv::log::dev("No playerState component found on " + self);
    if (!rb) qv::log::dev("No rigidbody component found on " + self);

    // Hit refuses blows in states missing from this list, so leaving these two out is what makes a
    // jump invulnerable.
    if (!invulnerableDuringJump) {
        HitableStates.push_back(UNITSTATE::JUMPING);
        HitableStates.push_back(UNITSTATE::JUMPKICK);
    }
    // The player starts with empty hands, even if a weapon was set in the scene data.
    currentWeapon.reset();
}

void PlayerCombat::update() {
    runToTheStrike();
    endAFinishedHold();
    // This flag comes from the animator's own parameter and decides which attacks the buttons
    // start. IsGrounded casts a ray instead and is used for knockdowns; the two may differ for a
    // moment.
    if (UnitAnimator* a = animator.get())
        if (qv::Animator* model = a->animator.get())
            isGrounded = model->getBool(a->parameters().isGrounded);
    // Polled per frame rather than taken from an event, so a button held through an attack raises
    // the guard as soon as the state allows it.
    Defend(InputManager::defendKeyDown.get());
    moveEnemyPastPlayer();
}

// Applies a request once, in the physics step. Of several SetVelocity calls before the step the
// last one wins, and without a new call the body moves freely.
void PlayerCombat::fixedUpdate() {
    if (!updateVelocity) return;
    if (qv::Rigidbody* body = rb.get()) body->setVelocity(fixedVelocity);
    updateVelocity = false;
}

// Root motion moves the model away from the unit that carries it. This gives the offset to the
// unit and puts the model back at its origin; without the reset the same offset would be added
// again in the next frame.
void PlayerCombat::lateUpdate() {
    UnitAnimator* a = animator.get();
    qv::Animator* model = a ? a->animator.get() : nullptr;
    if (!model || !model->applyRootMotion) return;
    qv::Transform* modelTransform = model->transform();
    const qv::Vec3 moved = modelTransform->localPosition();
    if (moved == qv::Vec3::zero()) return;
    transform()->translate(moved * -facingSign(currentDirection));
    modelTransform->setLocalPosition(qv::Vec3::zero());
}

void PlayerCombat::TurnToDir(DIRECTION dir) {
    transform()->setRotation(facingRotation(dir));
}

// By this test Left is the facing towards larger x: with the player at x 2 and the target at x 5,
// it is true for Left. A missing target, or one at the same x, is not faced.
bool PlayerCombat::isFacingTarget(const qv::GameObject* g) const {
    if (!g) return false;
    const float x = transform()->position().x;
    const float gx = g->transform()->position().x;
    return (gx > x && currentDirection == DIRECTION::Left) ||
           (gx < x && currentDirection == DIRECTION::Right);
}

bool PlayerCombat::IsGrounded() const {
    const auto* capsule = getComponent<qv::CapsuleCollider>();
    // A negative layer index cannot be shifted into a mask, so the unit then counts as airborne.
    if (!capsule || EnvironmentLayer < 0) return false;
    const qv::Vec3 origin = transform()->position() + capsule->center;
    // Half the capsule's height plus a small margin: for a capsule 2 high the ray is 1.1 long, so
    // feet up to 0.1 above the ground still count as standing.
    const float length = capsule->bounds().extents.y + 0.1f;
    return qv::PhysicsWorld::of(runtime())
        .raycast(origin, qv::Vec3::down(), length, 1u << EnvironmentLayer)
        .has_value();
}

// Replaces the whole velocity, vertical part included, when fixedUpdate runs. A caller that wants
// a fall to continue has to pass the current vertical speed on.
void PlayerCombat::SetVelocity(qv::Vec3 velocity) {
    fixedVelocity = velocity;
    updateVelocity = true;
}

void PlayerCombat::Disable_Cameras() {
    for (auto* list : {&Second_Cams_Left, &SecondCams_Right})
        for (const auto& camera : *list)
            if (qv::GameObject* c = camera.get()) c->setActive(false);
}

void PlayerCombat::OnDirectionInputEvent(qv::Vec2 inputVector, bool /*doubleTapActive*/) {
    // Combat turns with the event itself; movement turns one event later.
    if (inStates(MovementStates) && inputVector.x != 0)
        currentDirection = facingForInput(inputVector.x);
}

int PlayerCombat::chooseComboStep(const std::vector<DamageObjectRef>& combo, bool buffered) const {
    const DamageObject* last = lastAttack.get();
    const bool inWindow = last && now() < lastAttackTime + last->duration + last->comboResetTime;
    const int lastIndex = static_cast<int>(combo.size()) - 1;
    return inWindow && !buffered && attackNum < lastIndex ? attackNum + 1 : 0;
}

void PlayerCombat::startComboEntry(const std::vector<DamageObjectRef>& combo, int index,
                                   UNITSTATE s, const std::string& input) {
    // An empty combo still yields index 0, so the range is tested here and nothing starts.
    if (index >= 0 && index < static_cast<int>(combo.size()))
        startIfAuthored(combo[index], s, input);
}

// The result tells the caller whether an attack really began; jumpKick starts its hit coroutine on
// that condition.
bool PlayerCombat::startIfAuthored(const DamageObjectRef& record, UNITSTATE s,
                                   const std::string& input) {
    if (!hasTrigger(record)) return false;
    doAttack(record, s, input);
    return true;
}

// All three flags are written together, so asking for one kind of follow-up drops a request for
// another.
void PlayerCombat::bufferStep(bool punch, bool kick, bool grab) {
    continuePunchCombo = punch;
    continueKickCombo = kick;
    continueGRABCOMBO = grab;
}

// Starts one of four single moves, on the ground and outside the busy states. It returns false
// even after starting one, so dispatch goes on to its chain restart.
bool PlayerCombat::specialMove(const ButtonPress& p) {
    if (!p.down) return false;
    struct Move {
        const char* action;
        UNITSTATE state;
        const DamageObjectRef* record;
    };
    const Move moves[] = {{"BigPunch", UNITSTATE::BigPunch, &Big_punch},
                          {"NewKick", UNITSTATE::NewKick, &NEWKICK},
                          {"NewKick1", UNITSTATE::NewKick1, &NEWKICK1},
                          {"NewKick2", UNITSTATE::NewKick2, &NEWKICK2}};
    // dispatch sends four buttons here, so the action name is looked up again to find its state
    // and record.
    const auto* move = std::find_if(std::begin(moves), std::end(moves),
                                    [&](const Move& m) { return p.action == m.action; });
    if (move == std::end(moves)) return false;
    const UNITSTATE busy[] = {UNITSTATE::NewKick2, UNITSTATE::NewKick1,  UNITSTATE::MAGICKICK,
                              UNITSTATE::NewKick,  UNITSTATE::GRABCOMBO, UNITSTATE::PUNCH,
                              UNITSTATE::KICK};
    if (!isGrounded || std::find(std::begin(busy), std::end(busy), state()) != std::end(busy))
        return false;
    setState(move->state);
    const DamageObjectRef& record = *move->record;
    if (!hasTrigger(record)) return false;
    const bool bigPunch = move->state == UNITSTATE::BigPunch;
    if (bigPunch)
        if (qv::Transform* hand = weaponBone.get()) hand->setLocalScale({8, 8, 8});
    doAttack(record, move->state, record->animTrigger);
    // The HUD's big-punch power shrinks the hand again.
    if (bigPunch)
        if (IngameGui* gui = ingame_gui_Script.get())
            if (ExtraPowerController* power = gui->Big_punch.get()) power->StartPower();
    // A change of button may still restart the combo chain.
    return false;
}

// Uses the general ATTACK state, not PUNCH or KICK, so a press during it is not buffered as a
// combo step. attackNum stays as it was.
void PlayerCombat::runningAttack(const DamageObjectRef& record, const std::string& input) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    startIfAuthored(record, UNITSTATE::ATTACK, input);
}

void PlayerCombat::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    // Applies to releases as well as presses: an event that arrives in another state is dropped,
    // not kept for later.
    if (!inStates(AttackStates) || isDead) return;
    dispatch({action, pressed(buttonState)});
}

void PlayerCombat::dispatch(const ButtonPress& p) {
    // Each button's rules in two steps. `onEvent` sees every event of the button and may deal
    // with it (true). Otherwise a change of button restarts the combo chain when so tuned, and
    // then a press starts the button's move (`onPress`). A button not listed only does the
    // restart.
    struct Action {
        const char* name;
        bool (PlayerCombat::*onEvent)(const ButtonPress&);
        void (PlayerCombat::*onPress)();
    };
    // Names are compared exactly, so "GrabCombo" and "GRABCOMBO" reach different functions. A null
    // entry means the button has no rule for that step.
    static constexpr Action actions[] = {
        {"Fire", &PlayerCombat::fireWeapon, nullptr},
        {"AllinOne_BaseBallBat", &PlayerCombat::swingBat, nullptr},
        {"AllinOne_Sword", &PlayerCombat::swingSword, nullptr},
        {"Fly", &PlayerCombat::fly, nullptr},
        {"AllinOne", &PlayerCombat::oneButtonAttack, nullptr},
        {"Jump", &PlayerCombat::letGoOfAStalledGrab, nullptr},
        {"Defend", &PlayerCombat::letGoOfAStalledGrab, nullptr},
        {"BigPunch", &PlayerCombat::specialMove, nullptr},
        {"NewKick", &PlayerCombat::specialMove, nullptr},
        {"NewKick1", &PlayerCombat::specialMove, nullptr},
        {"NewKick2", &PlayerCombat::specialMove, nullptr},
        {"Punch", &PlayerCombat::punchBeforeCombo, &PlayerCombat::punchCombo},
        {"Kick", &PlayerCombat::kickBeforeCombo, &PlayerCombat::kickCombo},
        {"GrabCombo", nullptr, &PlayerCombat::grabPressed},
        {"GRABCOMBO", nullptr, &PlayerCombat::grabComboPressed},
        {"MAGICKICK", nullptr, &PlayerCombat::magicKickPressed},
        {"runkick", nullptr, &PlayerCombat::powerStrikePressed},
        {"runpunch", nullptr, &PlayerCombat::runPunchPressed},
        {"runKick1", nullptr, &PlayerCombat::runKickPressed},
    };
    const auto* entry = std::find_if(std::begin(actions), std::end(actions),
                                     [&](const Action& a) { return p.action == a.name; });
    const bool listed = entry != std::end(actions);
    // An event dealt with here skips the chain restart too, so attackNum is kept.
    if (listed && entry->onEvent && (this->*entry->onEvent)(p)) return;
    // Punch, Punch, Kick: the third press differs from the last attack's input, attackNum becomes
    // -1 and the kick combo begins at step 0. The stored input is the one given to doAttack, which
    // is not the button's name in some cases: a jump kick started with Punch is stored as "Kick".
    if (resetComboChainOnChangeCombo && p.action != lastAttackInput) {
        Check_For_Grab_Make_Idle_ENEMY();
        attackNum = -1;
    }
    if (listed && entry->onPress && p.down) (this->*entry->onPress)();
}

// Returns false even after firing, so the chain restart still applies.
bool PlayerCombat::fireWeapon(const ButtonPress& p) {
    if (p.down && currentWeapon) useCurrentWeapon();
    return false;
}

bool PlayerCombat::swingBat(const ButtonPress& p) {
    return p.down && randomSwing(BaseBallBat_Attack, UNITSTATE::BaseBallBatAttack);
}

// Unlike the bat, the sword also waits for CanAttackNext. A press refused here falls through to
// the chain restart.
bool PlayerCombat::swingSword(const ButtonPress& p) {
    return p.down && CanAttackNext && randomSwing(SwordAttack, UNITSTATE::SwordAttacks);
}

// Just fires the animation; the unit state is not changed here.
bool PlayerCombat::fly(const ButtonPress& p) {
    if (!p.down) return false;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("flystart");
    return true;
}

bool PlayerCombat::oneButtonAttack(const ButtonPress& p) {
    // CanAttack is off during a run-up attack, so a second press cannot start another. Hit turns
    // it on again if a blow interrupts the run-up.
    if (!p.down || !CanAttack) return false;
    // The one button takes an item in range or uses a held weapon; otherwise it picks a move and
    // goes on as if that move's button had been pressed.
    if (itemInRange && !currentWeapon) {
        qv::log::dev("start interactiung");
        interactWithItem();
    } else if (currentWeapon) {
        useCurrentWeapon();
    } else {
        const std::string move = chooseOneButtonAttack();
        // The chosen name must not be "AllinOne" itself, or dispatch would call this function
        // again without end.
        dispatch({move, true});
    }
    return true;
}

// Runs on release as well as on press, and leaves the event open for the chain restart. The guard
// itself is raised in update from defendKeyDown.
bool PlayerCombat::letGoOfAStalledGrab(const ButtonPress&) {
    Check_For_Grab_Make_Idle_ENEMY();
    return false;
}

// The first rule that fits wins: a running punch, then an item or weapon, then a punch at an enemy
// on the ground. Otherwise, and in the air, it returns false and punchCombo takes over.
bool PlayerCombat::punchBeforeCombo(const ButtonPress& p) {
    if (!p.down || !isGrounded) return false;
    if (state() == UNITSTATE::RUN) {
        runningAttack(RunningPunch, "Punch");
        return true;
    }
    if (itemInRange || currentWeapon) {
        Check_For_Grab_Make_Idle_ENEMY();
        // A held weapon comes before an item in range, so a new item is not taken while one is in
        // hand.
        if (currentWeapon)
            useCurrentWeapon();
        else
            interactWithItem();
        return true;
    }
    // A punch under way is left alone, so a combo that knocks an enemy down can still have its
    // next step buffered.
    if (NearbyEnemyDown() && state() != UNITSTATE::PUNCH) {
        Check_For_Grab_Make_Idle_ENEMY();
        startIfAuthored(GroundPunchData, UNITSTATE::GROUNDPUNCH, "Punch");
        return true;
    }
    return false;
}

// The same order as for Punch, but without the item and weapon rule: a kick is possible with a
// weapon in hand.
bool PlayerCombat::kickBeforeCombo(const ButtonPress& p) {
    if (!p.down || !isGrounded) return false;
    if (state() == UNITSTATE::RUN) {
        runningAttack(RunningKick, "Kick");
        return true;
    }
    if (NearbyEnemyDown() && state() != UNITSTATE::KICK) {
        Check_For_Grab_Make_Idle_ENEMY();
        startIfAuthored(GroundKickData, UNITSTATE::GROUNDKICK, "Kick");
        return true;
    }
    return false;
}

// Outside a punch or kick it starts a step at once. During a punch it remembers the press for
// Ready, and during a kick it ignores it.
void PlayerCombat::punchCombo() {
    if (!isGrounded) return jumpKick();
    const UNITSTATE s = state();
    if (s != UNITSTATE::PUNCH && s != UNITSTATE::KICK) {
        Check_For_Grab_Make_Idle_ENEMY();
        attackNum = chooseComboStep(PunchCombo, continuePunchCombo);
        startComboEntry(PunchCombo, attackNum, UNITSTATE::PUNCH, "Punch");
    } else if (s == UNITSTATE::PUNCH && !continuePunchCombo) {
        Check_For_Grab_Make_Idle_ENEMY();
        // The last step has nothing to follow it: in a combo of four, a press during step 3 is not
        // buffered.
        if (attackNum < static_cast<int>(PunchCombo.size()) - 1) bufferStep(true, false, false);
    }
}

void PlayerCombat::kickCombo() {
    if (!isGrounded) return jumpKick();
    const UNITSTATE s = state();
    if (s != UNITSTATE::PUNCH && s != UNITSTATE::KICK) {
        Check_For_Grab_Make_Idle_ENEMY();
        // The result is 0 or more as long as attackNum is at least -1, so the upper bound is the
        // one tested below. It also keeps an empty combo from being read.
        attackNum = chooseComboStep(KickCombo, continueKickCombo);
        // Kick steps need no trigger test; an entry must exist all the same.
        if (attackNum < static_cast<int>(KickCombo.size()))
            doAttack(KickCombo[attackNum], UNITSTATE::KICK, "Kick");
    } else if (s == UNITSTATE::KICK && !continueKickCombo) {
        Check_For_Grab_Make_Idle_ENEMY();
        if (attackNum < static_cast<int>(KickCombo.size()) - 1) bufferStep(false, true, false);
    }
}

// Both Punch and Kick end here in the air, and both are recorded as "Kick".
void PlayerCombat::jumpKick() {
    Check_For_Grab_Make_Idle_ENEMY();
    // The coroutine runs while the state is JUMPKICK, so it must start after doAttack has set that
    // state.
    if (startIfAuthored(JumpKickData, UNITSTATE::JUMPKICK, "Kick"))
        startCoroutine(JumpKickInProgress());
}

// Needs ground but not the RUN state, unlike the running punch of the Punch button.
void PlayerCombat::runPunchPressed() {
    if (isGrounded) runningAttack(RunningPunch, "Punch");
}

void PlayerCombat::runKickPressed() {
    if (isGrounded) runningAttack(RunningKick, "Kick");
}

// The one way into an attack for the moves above. It records what CheckForHit, Ready and the combo
// window read later: the record, the time, the input and the facing. A null record changes
// nothing.
void PlayerCombat::doAttack(const DamageObjectRef& damageObject, UNITSTATE s,
                            const std::string& inputAction) {
    if (!damageObject) return;
    DamageObject& d = *damageObject;
    endHoldFor(d);
    ++attacksStarted_;
    // The kick's animation moves the model itself; lateUpdate passes that movement on to the unit
    // while this is on.
    if (d.animTrigger == "MAGICKICK")
        if (UnitState* st = playerState.get())
            if (qv::Animator* model = st->Player_Animator.get()) model->applyRootMotion = true;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger(d.animTrigger);
    setState(s);
    lastAttack = damageObject;
    // Written into the shared record, so the target can work out from which side the blow came.
    d.inflictor = gameObject();
    lastAttackTime = now();
    lastAttackInput = inputAction;
    // CheckForHit uses this copy, so turning after the attack has begun does not swing the hit box
    // round.
    lastAttackDirection = currentDirection;
    if (d.animTrigger == "GRABCOMBOHIT3KNOCK") Can_Get_Hit = true;
    TurnToDir(currentDirection);
    // Stops a walk from sliding on under the attack. In the air the velocity is kept, so a jump
    // kick carries on along its arc.
    if (isGrounded) SetVelocity(qv::Vec3::zero());
    if (d.forwardForce > 0) {
        if (is_DirectionChanged) {
            // An approach flipped the combat facing; the model still faces the old way.
            is_DirectionChanged = false;
            pushAlongFacing(-d.forwardForce);
            currentDirection = oppositeFacing(currentDirection);
        } else {
            pushAlongFacing(d.forwardForce);
        }
    }
    // The jump kick ends on landing instead.
    if (s == UNITSTATE::JUMPKICK) return;
    // Ready ends the attack after its duration. Hit and Death cancel this call, and without that
    // it would break into their own reactions.
    invoke("Ready", d.duration);
    if (state() != UNITSTATE::MAGICKICK)
        startCoroutine(Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time());
}

// The request is cleared before the step starts, otherwise Ready would repeat it without a press.
// The index wraps: in a combo of three, step 2 is followed by 0.
void PlayerCombat::continueCombo(const std::vector<DamageObjectRef>& combo, UNITSTATE s,
                                 const std::string& input) {
    bufferStep(false, false, false);
    attackNum = attackNum + 1 < static_cast<int>(combo.size()) ? attackNum + 1 : 0;
    startComboEntry(combo, attackNum, s, input);
}

// Called when an attack's duration or a hit recovery is over. At most one buffered step is
// started, with punches looked at first, then kicks, then the grab combo.
void PlayerCombat::Ready() {
    // With this setting a miss ends the chain: the buffered step is dropped, and the time of 0
    // closes the window in chooseComboStep, so the next press begins at step 0.
    if (comboContinueOnHit && !targetHit) {
        bufferStep(false, false, false);
        lastAttackTime = 0;
    }
    if (continuePunchCombo) {
        continueCombo(PunchCombo, UNITSTATE::PUNCH, "Punch");
    } else if (continueKickCombo) {
        continueCombo(KickCombo, UNITSTATE::KICK, "Kick");
    } else if (continueGRABCOMBO) {
        continueCombo(GRABCOMBO, UNITSTATE::GRABCOMBO, "GRABCOMBO");
    } else {
        setState(UNITSTATE::IDLE);
    }
}

// The box lies collDistance out from the unit on the given side and collHeight above its origin.
// overlapBox takes half sizes: CollSize 1 and hitZRange 2 give (0.5, 0.5, 1). Before the first
// attack there is no box and the list is empty.
std::vector<qv::Collider*> PlayerCombat::collidersInHitBox(DIRECTION facing) const {
    const DamageObject* d = lastAttack.get();
    if (!d) return {};
    const qv::Vec3 center = transform()->position() + qv::Vec3::up() * d->collHeight +
                            qv::Vec3::right() * (d->collDistance * facingSign(facing));
    const qv::Vec3 half{d->CollSize / 2, d->CollSize / 2, hitZRange / 2};
    return qv::PhysicsWorld::of(runtime()).overlapBox(center, half,
                                                      static_cast<uint32_t>(HitLayerMask));
}

void PlayerCombat::CheckForHit() {
    const std::vector<qv::Collider*> found = collidersInHitBox(lastAttackDirection);
    // One call per collider: a unit with two colliders in the box is hit twice.
    for (qv::Collider* c : found)
        if (auto* target = c->gameObject()->getComponent<IDamagable<DamageObjectRef>>()) {
            target->Hit(lastAttack);
            targetHit = true;
        }
    // A weapon is told of the hit when the swing was made as a weapon attack, not when the player
    // merely carries one.
    if (lastAttackInput == "WeaponAttack" && targetHit)
        if (Weapon* weapon = currentWeapon.get()) weapon->onHitSomething();
    // From here on it is a miss: nothing on the hit layers was in the box. A collider that cannot
    // be damaged still counts as found.
    if (!found.empty()) return;
    freeJoystick();
    targetHit = false;
    Can_Get_Hit = true;
    const std::string trigger = lastAttack ? lastAttack->animTrigger : std::string();
    // A grab that caught nobody has nothing to hold, so the player goes back to idle now instead
    // of at the end of the duration.
    if (trigger == "GrabCombo" || trigger == "GRABCOMBOGRAB") {
        setState(UNITSTATE::IDLE);
        if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("idle_brel");
    }
}

// Tests the hit box per frame while the kick is in the air, because the moment of contact is not
// known beforehand. It follows the current facing, not the one at the start.
qv::Routine PlayerCombat::JumpKickInProgress() {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("JumpKickActive", true);
    // References, not plain pointers, because a target may be destroyed between frames; a new
    // object at the same address would otherwise pass for one already hit.
    std::vector<qv::Ref<qv::GameObject>> alreadyHit;
    co_await qv::waitSeconds(0.1f);
    // Ends as soon as the state changes, be it through landing or through a blow that interrupts
    // the kick.
    while (state() == UNITSTATE::JUMPKICK) {
        for (qv::Collider* c : collidersInHitBox(currentDirection)) {
            qv::GameObject* go = c->gameObject();
            const bool seen = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                                          [go](const auto& r) { return r.get() == go; });
            if (seen) continue;
            // Kept per object, so a target with two colliders, or one that stays in the box for
            // many frames, is hit once.
            alreadyHit.emplace_back(go);
            if (auto* target = go->getComponent<IDamagable<DamageObjectRef>>()) {
                target->Hit(lastAttack);
                CamShake::shakeMainCamera(0.1f);
            }
        }
        co_await qv::nextFrame();
    }
}

// Sorts a blow in a fixed order: refused, blocked, deadly, knockdown, flinch. Each outcome returns
// before the next is tried, so moving a test changes which one wins.
void PlayerCombat::Hit(DamageObjectRef d) {
    if (!Can_Get_Hit || !d) return;
    // These three calls happen even if the tests below go on to refuse the blow.
    Move_Enemy_Both_Sides();
    setButtonsCatchTouches(true);
    Disable_Cameras();
    const UNITSTATE s = state();
    // With hitThreshold 0.2, after a blow at 5.0 s one at 5.1 s is ignored and one at 5.3 s
    // counts. A blocked blow does not set LastHitTime, so it does not start this pause.
    if (s == UNITSTATE::GRABCOMBO || now() - LastHitTime < hitThreshold || !inStates(HitableStates))
        return;
    // Drops the pending Ready of an interrupted attack, which would otherwise set IDLE in the
    // middle of the reaction.
    cancelInvoke();
    CamShake::shakeMainCamera(0.1f);
    qv::GameObject* inflictor = d->inflictor.get();
    const bool faced = isFacingTarget(inflictor);
    // A blow from behind gets through the guard unless blockAttacksFromBehind is set, and a record
    // with DefenceOverride breaks it from either side.
    if (s == UNITSTATE::DEFEND && !d->DefenceOverride && (faced || blockAttacksFromBehind)) {
        Defend(d);
        return;
    }
    UnitAnimator* a = animator.get();
    if (a) a->SetAnimatorBool("Defend", false);
    // A run-up attack cut short never reaches its Allow_Attack.
    CanAttack = true;
    // Must come before LastHitTime is set below: it measures the gap to the previous blow, and
    // with the new time in place each blow would look like a quick follow-up.
    UpdateHitCounter();
    LastHitTime = now();
    if (a) a->ShowHitEffect();
    if (auto* health = getComponent<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        // "Death" has been sent; dying is not a hit reaction.
        if (health->isDead()) return;
    }
    // Enough blows in a row, being off the ground or the record itself brings the player down.
    // Someone already in KNOCKDOWN is not launched again and gets the ordinary reaction below.
    const bool knockedDown =
        (hitKnockDownCount >= knockdownHitCount || !IsGrounded() || d->knockDown) &&
        s != UNITSTATE::KNOCKDOWN;
    if (knockedDown) {
        hitKnockDownCount = 0;
        CamShakeEffect::switchOn(false);
        // Ends an earlier sequence first, as two at once would both set the velocity. It is
        // started by name so that this call can find it.
        stopCoroutine("KnockDownSequence");
        startCoroutine("KnockDownSequence", qv::Value(inflictor));
        playAtChest(d->hitSFX);
        playAtChest(knockdownVoiceSFX);
        // No Ready is scheduled on this path; the sequence itself leads back to IDLE.
        return;
    }
    playAtChest(d->hitSFX);
    playAtChest(hitVoiceSFX);
    if (a) a->SetAnimatorTrigger("Hit" + std::to_string(runtime().random().range(1, 3)));
    SetVelocity(qv::Vec3::zero());
    setState(UNITSTATE::HIT);
    // The force is relative to the facing: a blow from the front pushes the player back, one from
    // behind pushes forward. Both ways lead away from the attacker.
    pushAlongFacing(faced ? -1.5f : 1.5f);
    // The same end as for an attack, so a step buffered before the blow can still follow.
    invoke("Ready", hitRecoveryTime);
}

void PlayerCombat::UpdateHitCounter() {
    const float t = now();
    hitKnockDownCount =
        t - LastHitTime < static_cast<float>(hitKnockDownResetTime) ? hitKnockDownCount + 1 : 1;
    LastHitTime = t;
}

// Called per frame from update, so it must be harmless to repeat. Letting go returns to IDLE from
// DEFEND alone; other states in DefendStates are left as they are.
void PlayerCombat::Defend(bool defend) {
    if (!inStates(DefendStates)) return;
    UnitAnimator* a = animator.get();
    if (a) a->SetAnimatorBool(a->parameters().defend, defend);
    if (defend) {
        TurnToDir(currentDirection);
        // Without this the player would keep sliding at walking speed behind the guard.
        SetVelocity(qv::Vec3::zero());
        setState(UNITSTATE::DEFEND);
        if (a) a->SetAnimatorBool(a->parameters().run, false);
    } else if (state() == UNITSTATE::DEFEND) {
        setState(UNITSTATE::IDLE);
    }
}

// The cost of a block is a push away from the attacker; no health is taken. A record without a
// known attacker counts as a blow from behind.
void PlayerCombat::Defend(const DamageObjectRef& d) {
    if (UnitAnimator* a = animator.get()) a->ShowDefendEffect();
    playAtChest(defenceHitSFX);
    pushAlongFacing(isFacingTarget(d ? d->inflictor.get() : nullptr) ? -hitKnockBackForce
                                                                     : hitKnockBackForce);
}

// A positive force goes the way the player faces, a negative one backwards.
void PlayerCombat::pushAlongFacing(float force) {
    if (UnitAnimator* a = animator.get()) a->AddForce(force);
}

// Played one unit above the unit's origin.
void PlayerCombat::playAtChest(const std::string& sfx) const {
    GlobalAudioPlayer::PlaySFXAtPosition(sfx, transform()->position() + qv::Vec3{0, 1, 0});
}

// A graphic that is no raycast target lets touches pass through it, so off makes the two buttons
// unresponsive while they stay visible.
void PlayerCombat::setButtonsCatchTouches(bool on) {
    for (const auto* button : {&dEFEND_bTN, &Button_HIT})
        if (qv::GameObject* b = button->get())
            if (auto* graphic = b->getComponent<qv::Graphic>()) graphic->raycastTarget = on;
}

// Plays the whole fall: launch, rise, drop, slide, lying still and standing up. It sets the state
// at the start and returns it to IDLE at the end, so whoever stops it midway must set the state.
qv::Routine PlayerCombat::KnockDownSequence(qv::GameObject* inflictorObject) {
    // Taken before the first wait, since the attacker may be destroyed while this coroutine is
    // suspended.
    const qv::Ref<qv::GameObject> inflictor(inflictorObject);
    setState(UNITSTATE::KNOCKDOWN);
    // A forward push of the model under way ends here.
    if (UnitAnimator* a = animator.get()) a->stopAllCoroutines();
    co_await qv::nextPhysicsStep();

    const qv::GameObject* from = inflictor.get();
    const float x = transform()->position().x;
    // The side the attacker is on: with the player at x 2 and the attacker at x 5 it is 1, so the
    // player turns that way and is thrown towards smaller x. An attacker who has gone counts as
    // -1. The cast below relies on the DIRECTION values being 1 and -1.
    const int dir = from && from->transform()->position().x > x ? 1 : -1;
    currentDirection = static_cast<DIRECTION>(dir);
    TurnToDir(currentDirection);
    // A jump still in progress would fight over the velocity, and movement has to take over the
    // new facing as well.
    if (auto* movement = getComponent<PlayerMovement>()) {
        movement->CancelJump();
        movement->SetDirection(currentDirection);
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("KnockDown_Up");

    // fixedUpdate uses up a request in one step, so the launch is repeated until the ray from
    // IsGrounded no longer reaches the ground.
    while (IsGrounded()) {
        SetVelocity({KnockbackForce * static_cast<float>(-dir), KnockdownUpForce, 0});
        co_await qv::nextPhysicsStep();
    }
    // Waits for the top of the arc. Without a body this is passed over.
    while (rb && rb->velocity().y > 0)
        co_await qv::nextPhysicsStep();
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("KnockDown_Down");
    // FallRest gives the loop a second way out, judged by height, besides the ray finding ground.
    for (FallRest fall(transform()->position().y);
         !IsGrounded() && fall.falling(transform()->position().y);)
        co_await qv::nextPhysicsStep();

    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorTrigger("KnockDown_End");
        a->ShowDustEffectLand();
    }
    CamShake::shakeMainCamera(0.3f);
    GlobalAudioPlayer::PlaySFXAtPosition(dropSFX, transform()->position());
    const float speed = 2;
    const qv::Vec3 fromVelocity = rb ? rb->velocity() : qv::Vec3::zero();
    // The speed gravity adds in one physics step: with -9.81 and 0.02 s it is about -0.2.
    const float gravityStep =
        qv::PhysicsWorld::of(runtime()).gravity.y * runtime().time().fixedDeltaTime;
    // t grows by twice the frame time, so the slide lasts about half a second. Sideways speed
    // fades evenly: landing at -4, it is -3 at t 0.25 and -2 at t 0.5. The vertical speed is
    // passed on because SetVelocity would otherwise wipe it out.
    for (float t = 0; t < 1; t += runtime().time().deltaTime * speed) {
        const float vy = rb ? rb->velocity().y : 0.0f;
        SetVelocity(
            qv::Vec3::lerp({fromVelocity.x, vy + gravityStep, fromVelocity.z}, {0, vy, 0}, t));
        co_await qv::nextFrame();
    }
    SetVelocity(qv::Vec3::zero());
    co_await qv::waitSeconds(KnockdownTimeout);

    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("StandUp");
    // A state of its own, so that lists such as HitableStates can treat getting up differently
    // from lying down.
    setState(UNITSTATE::STANDUP);
    co_await qv::waitSeconds(KnockdownStandUpTime);
    setState(UNITSTATE::IDLE);
}

void PlayerCombat::Death() {
    // The death steps, and with them the lost level, happen once however often this is called.
    if (isDead) return;
    isDead = true;
    // Has to come before levelfail is started at the end, or it would stop that as well. It also
    // ends a knockdown, which would set the state back to IDLE.
    stopAllCoroutines();
    if (UnitAnimator* a = animator.get()) a->stopAllCoroutines();
    // A Ready still pending would put the dead player back into IDLE or into another combo step.
    cancelInvoke();
    SetVelocity(qv::Vec3::zero());
    playAtChest(deathVoiceSFX);
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Death", true);
    EnemyManager::PlayerHasDied();
    EnemyManager::DisableAllEnemyAIs();
    startCoroutine(levelfail());
}

// Leaves 2.5 s of game time for the death animation before the level counts as lost.
qv::Routine PlayerCombat::levelfail() {
    co_await qv::waitSeconds(2.5f);
    make_game_fail();
}

// Takes 3.3 s in all, 2 s of game time and then 1.3 s of real time; the second wait happens even
// when there is no fader.
qv::Routine PlayerCombat::ReStartLevel() {
    co_await qv::waitSeconds(2);
    // Held as a reference because the manager may be gone after the wait, which is why it is
    // fetched again below.
    const qv::Ref<UIManager> menus(runtime().findObjectOfType<UIManager>());
    if (!menus) co_return;
    if (UIFader* fader = menus->UI_fader.get()) {
        fader->gameObject()->setActive(true);
        fader->Fade(FADE::FadeOut, 1.3f, 0);
    }
    // The fader counts real time.
    co_await qv::waitRealSeconds(1.3f);
    // Showing a screen hides all the others.
    if (UIManager* shown = menus.get()) shown->ShowMenu("GameOver");
}

void PlayerCombat::make_game_fail() {
    // Without a level controller (a practice stage) there is no level to lose.
    if (GameManager* level = game_manager_script.get()) level->game_lost_called();
}

// Registers fields and methods by name. The event tokens and attacksStarted_ are left out, being
// working state of the running component.
void PlayerCombat::describe(qv::TypeBuilder<PlayerCombat>& t) {
    t.base<qv::Behaviour>();
    t.field("Big_punch_power", &PlayerCombat::Big_punch_power)
        .field("ThunderParticalPos", &PlayerCombat::ThunderParticalPos)
        .field("GunAnimator", &PlayerCombat::GunAnimator)
        .field("Gun", &PlayerCombat::Gun)
        .field("GunMagazine", &PlayerCombat::GunMagazine)
        .field("GunReloadTime", &PlayerCombat::GunReloadTime)
        .field("BulletSpawnPos", &PlayerCombat::BulletSpawnPos)
        .field("SwordsInHands", &PlayerCombat::SwordsInHands)
        .field("SwordInHand", &PlayerCombat::SwordInHand)
        .field("BaseBallBatInHand", &PlayerCombat::BaseBallBatInHand)
        .field("GunInHand", &PlayerCombat::GunInHand)
        .field("CanAttack", &PlayerCombat::CanAttack)
        .field("Knee_Point", &PlayerCombat::Knee_Point)
        .field("Button_HIT", &PlayerCombat::Button_HIT)
        .field("dEFEND_bTN", &PlayerCombat::dEFEND_bTN)
        .field("SecondCamera", &PlayerCombat::SecondCamera)
        .field("MainCamera", &PlayerCombat::MainCamera)
        .field("Second_Cams_Left", &PlayerCombat::Second_Cams_Left)
        .field("SecondCams_Right", &PlayerCombat::SecondCams_Right)
        .field("weaponBone", &PlayerCombat::weaponBone)
        .field("animator", &PlayerCombat::animator)
        .field("playerState", &PlayerCombat::playerState)
        .field("rb", &PlayerCombat::rb)
        .field("hitZRange", &PlayerCombat::hitZRange)
        .field("attackNum", &PlayerCombat::attackNum)
        .field("PunchCombo", &PlayerCombat::PunchCombo)
        .field("KickCombo", &PlayerCombat::KickCombo)
        .field("GRABCOMBO", &PlayerCombat::GRABCOMBO)
        .field("grabCombo", &PlayerCombat::grabCombo)
        .field("Big_punch", &PlayerCombat::Big_punch)
        .field("MAGICKICK", &PlayerCombat::MAGICKICK)
        .field("BaseBallBat_Attack", &PlayerCombat::BaseBallBat_Attack)
        .field("NEWKICK", &PlayerCombat::NEWKICK)
        .field("NEWKICK1", &PlayerCombat::NEWKICK1)
        .field("NEWKICK2", &PlayerCombat::NEWKICK2)
        .field("SwordAttack", &PlayerCombat::SwordAttack)
        .field("JumpKickData", &PlayerCombat::JumpKickData)
        .field("GroundPunchData", &PlayerCombat::GroundPunchData)
        .field("GroundKickData", &PlayerCombat::GroundKickData)
        .field("RunningPunch", &PlayerCombat::RunningPunch)
        .field("RunningKick", &PlayerCombat::RunningKick)
        .field("lastAttack", &PlayerCombat::lastAttack)
        .field("blockAttacksFromBehind", &PlayerCombat::blockAttacksFromBehind)
        .field("comboContinueOnHit", &PlayerCombat::comboContinueOnHit)
        .field("resetComboChainOnChangeCombo", &PlayerCombat::resetComboChainOnChangeCombo)
        .field("invulnerableDuringJump", &PlayerCombat::invulnerableDuringJump)
        .field("hitRecoveryTime", &PlayerCombat::hitRecoveryTime)
        .field("hitThreshold", &PlayerCombat::hitThreshold)
        .field("hitKnockBackForce", &PlayerCombat::hitKnockBackForce)
        .field("GroundAttackDistance", &PlayerCombat::GroundAttackDistance)
        .field("knockdownHitCount", &PlayerCombat::knockdownHitCount)
        .field("KnockdownTimeout", &PlayerCombat::KnockdownTimeout)
        .field("KnockdownUpForce", &PlayerCombat::KnockdownUpForce)
        .field("KnockbackForce", &PlayerCombat::KnockbackForce)
        .field("KnockdownStandUpTime", &PlayerCombat::KnockdownStandUpTime)
        .field("knockdownVoiceSFX", &PlayerCombat::knockdownVoiceSFX)
        .field("hitVoiceSFX", &PlayerCombat::hitVoiceSFX)
        .field("deathVoiceSFX", &PlayerCombat::deathVoiceSFX)
        .field("defenceHitSFX", &PlayerCombat::defenceHitSFX)
        .field("dropSFX", &PlayerCombat::dropSFX)
        .field("currentDirection", &PlayerCombat::currentDirection)
        .field("itemInRange", &PlayerCombat::itemInRange)
        .field("currentWeapon", &PlayerCombat::currentWeapon)
        .field("defendDirection", &PlayerCombat::defendDirection)
        .field("continuePunchCombo", &PlayerCombat::continuePunchCombo)
        .field("continueKickCombo", &PlayerCombat::continueKickCombo)
        .field("continueGRABCOMBO", &PlayerCombat::continueGRABCOMBO)
        .field("lastAttackTime", &PlayerCombat::lastAttackTime)
        .field("targetHit", &PlayerCombat::targetHit)
        .field("hitKnockDownCount", &PlayerCombat::hitKnockDownCount)
        .field("hitKnockDownResetTime", &PlayerCombat::hitKnockDownResetTime)
        .field("LastHitTime", &PlayerCombat::LastHitTime)
        .field("isDead", &PlayerCombat::isDead)
        .field("EnemyLayer", &PlayerCombat::EnemyLayer)
        .field("DestroyableObjectLayer", &PlayerCombat::DestroyableObjectLayer)
        .field("EnvironmentLayer", &PlayerCombat::EnvironmentLayer)
        .field("HitLayerMask", &PlayerCombat::HitLayerMask)
        .field("isGrounded", &PlayerCombat::isGrounded)
        .field("fixedVelocity", &PlayerCombat::fixedVelocity)
        .field("updateVelocity", &PlayerCombat::updateVelocity)
        .field("lastAttackInput", &PlayerCombat::lastAttackInput)
        .field("lastAttackDirection", &PlayerCombat::lastAttackDirection)
        .field("Partical_JXt_After_Button", &PlayerCombat::Partical_JXt_After_Button)
        .field("Partical_At_Player_Pos", &PlayerCombat::Partical_At_Player_Pos)
        .field("Partical_At_Enemy", &PlayerCombat::Partical_At_Enemy)
        .field("Partical_After_Player_Reached", &PlayerCombat::Partical_After_Player_Reached)
        .field("Can_Get_Hit", &PlayerCombat::Can_Get_Hit)
        .field("LastAttackAction", &PlayerCombat::LastAttackAction)
        .field("AttackStates", &PlayerCombat::AttackStates)
        .field("HitableStates", &PlayerCombat::HitableStates)
        .field("DefendStates", &PlayerCombat::DefendStates)
        .field("MovementStates", &PlayerCombat::MovementStates)
        .field("ingame_gui_Script", &PlayerCombat::ingame_gui_Script)
        .field("Joystick", &PlayerCombat::Joystick)
        .field("is_ButtKick_Allow", &PlayerCombat::is_ButtKick_Allow)
        .field("is_RunKick_Allow", &PlayerCombat::is_RunKick_Allow)
        .field("Is_RunPunch_Allow", &PlayerCombat::Is_RunPunch_Allow)
        .field("CanAttackNext", &PlayerCombat::CanAttackNext)
        .field("Counter_Attacks", &PlayerCombat::Counter_Attacks)
        .field("is_DirectionChanged", &PlayerCombat::is_DirectionChanged)
        .field("temp", &PlayerCombat::temp)
        .field("Enemy_Selected", &PlayerCombat::Enemy_Selected)
        .field("Dest_Pos", &PlayerCombat::Dest_Pos)
        .field("IS_Allow_Move", &PlayerCombat::IS_Allow_Move)
        .field("Cam", &PlayerCombat::Cam)
        .field("PLayer_Magic_Kick_Pos_OBJ", &PlayerCombat::PLayer_Magic_Kick_Pos_OBJ)
        .field("game_manager_script", &PlayerCombat::game_manager_script)
        .field("Move_Towards_Front", &PlayerCombat::Move_Towards_Front)
        .field("Move_Towards_Back", &PlayerCombat::Move_Towards_Back)
        .field("Enemy_Near_Player", &PlayerCombat::Enemy_Near_Player)
        .field("offset", &PlayerCombat::offset)
        .field("speed", &PlayerCombat::speed);
    // "Ready" and "KnockDownSequence" are also used as text in this class, by invoke,
    // startCoroutine and stopCoroutine, so a rename here has to be made there too. Defend has two
    // overloads, and the cast picks the one that takes a bool.
    t.method("Ready", &PlayerCombat::Ready)
        .method("CheckForHit", &PlayerCombat::CheckForHit)
        .method("Defend", static_cast<void (PlayerCombat::*)(bool)>(&PlayerCombat::Defend))
        .method("UpdateHitCounter", &PlayerCombat::UpdateHitCounter)
        .method("TurnToDir", &PlayerCombat::TurnToDir)
        .method("Disable_Cameras", &PlayerCombat::Disable_Cameras)
        .method("JumpKickInProgress", &PlayerCombat::JumpKickInProgress)
        .method("KnockDownSequence", &PlayerCombat::KnockDownSequence)
        .method("Death", &PlayerCombat::Death)
        .method("levelfail", &PlayerCombat::levelfail)
        .method("make_game_fail", &PlayerCombat::make_game_fail)
        .method("ReStartLevel", &PlayerCombat::ReStartLevel)
        .method("Check_For_Grab_Make_Idle_ENEMY", &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER",
                &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER)
        .method("Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time",
                &PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time)
        .method("Make_Joystic_Enable", &PlayerCombat::Make_Joystic_Enable)
        .method("Call_DOAttack", &PlayerCombat::Call_DOAttack)
        .method("Set_Enemy_POs_Magic_Kick", &PlayerCombat::Set_Enemy_POs_Magic_Kick)
        .method("Set_Enemy_Pose_For_Magic_Kick", &PlayerCombat::Set_Enemy_Pose_For_Magic_Kick)
        .method("Make_Enemy_Idle_If_Not_Attacked", &PlayerCombat::Make_Enemy_Idle_If_Not_Attacked)
        .method("Call_Do_Attack", &PlayerCombat::Call_Do_Attack)
        .method("Move_Enemy_Both_Sides", &PlayerCombat::Move_Enemy_Both_Sides)
        .method("Enable_Ai", &PlayerCombat::Enable_Ai)
        .method("useCurrentWeapon", &PlayerCombat::useCurrentWeapon)
        .method("destroyCurrentWeapon", &PlayerCombat::destroyCurrentWeapon)
        .method("ReloadGun", &PlayerCombat::ReloadGun)
        .method("ItemInRange", &PlayerCombat::ItemInRange)
        .method("ItemOutOfRange", &PlayerCombat::ItemOutOfRange)
        .method("interactWithItem", &PlayerCombat::interactWithItem)
        .method("pickupItem", &PlayerCombat::pickupItem)
        .method("Draw_BaseBallBat", &PlayerCombat::Draw_BaseBallBat)
        .method("Un_Draw_BaseBallBat", &PlayerCombat::Un_Draw_BaseBallBat);
}

}  // namespace game

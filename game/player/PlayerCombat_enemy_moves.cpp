// The player's moves on a particular enemy: grabs and the grab combo, the magic kick, the
// one-button attack's choice, the power strike and the crowd rules that slide an enemy past a
// cornered player. The rest of PlayerCombat is in PlayerCombat.cpp.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/services/prefs.h"
#include "game/level/IngameGui.h"
#include "game/level/scene_switches.h"
#include "game/level/store_item_controller.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyAI.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitAnimator.h"

namespace game {

namespace {

// The grab steps that hold the enemy until the next press or the time-out.
bool isHoldingStep(const std::string& trigger) {
    // The closing step GRABCOMBOHIT3KNOCK and the single grab "GrabCombo" are not holding steps,
    // so callers that care about those two test for them by name.
    return trigger == "GRABCOMBOGRAB" || trigger == "GRABCOMBOHIT1" || trigger == "GRABCOMBOHIT2";
}

bool inList(UNITSTATE s, std::initializer_list<UNITSTATE> states) {
    for (UNITSTATE t : states)
        if (s == t) return true;
    return false;
}

EnemyAI* aiOf(qv::GameObject* enemy) {
    // A null object gives a null result, so the outcome of a tag search or an empty reference can
    // be passed straight in.
    return enemy ? enemy->getComponent<EnemyAI>() : nullptr;
}

bool meshVisible(const EnemyAI& enemy) {
    const qv::Renderer* mesh = enemy.mesh.get();
    return mesh && mesh->isVisible();
}

}  // namespace

// Judged from the last attack record alone. It stays true after the step's animation has ended,
// until another attack replaces lastAttack, and it does not say whether an enemy is really held;
// holdingAnEnemy adds that test.
bool PlayerCombat::grabStalled() const {
    return lastAttack && isHoldingStep(lastAttack->animTrigger);
}

UIJoystick* PlayerCombat::joystick() {
    // The stick is searched for by tag once and kept. An empty reference causes a new search, and
    // the result can still be null, so callers test it.
    if (!Joystick) Joystick = runtime().findWithTag("JoyStick");
    qv::GameObject* stick = Joystick.get();
    return stick ? stick->getComponent<UIJoystick>() : nullptr;
}

void PlayerCombat::freezeJoystick() {
    if (UIJoystick* j = joystick()) j->Stop_JoyStick_During_Grab = true;
}

void PlayerCombat::freeJoystick() {
    if (UIJoystick* j = joystick()) {
        j->Stop_JoyStick_During_Grab = false;
        j->returnToStartPos = true;
    }
}

// ---- grabs ------------------------------------------------------------------------------------

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY() {
    // With no holding step as the last attack nothing happens, so a move can call this first
    // without knowing whether a grab is on.
    if (!grabStalled()) return;
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy")) {
        EnemyAI* ai = aiOf(enemy);
        // A living enemy with its AI switched off counts as held. Those with a running AI are left
        // alone, or their current move would be cut to idle.
        if (!ai || ai->isDead || ai->enableAI) continue;
        if (IngameGui* gui = ingame_gui_Script.get()) gui->Make_Ui_Buttons_True();
        ai->enableAI = true;
        ai->Allowed_Grab = true;
        ai->enemyState = UNITSTATE::IDLE;
        if (UnitAnimator* a = ai->animator.get()) {
            a->SetAnimatorTrigger("Idle");
            a->SetAnimatorTrigger("IDLE_BREL_ENEMY");
        }
    }
    // Started even when no enemy was released, because the stick may be frozen with nobody in the
    // player's hands.
    startCoroutine(Make_Joystic_Enable());
}

bool PlayerCombat::holdingAnEnemy() const {
    // Both halves are needed: the player's last attack must be a holding step, and some living
    // enemy must still have its AI off.
    if (!grabStalled()) return false;
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy"))
        if (EnemyAI* ai = aiOf(enemy); ai && !ai->isDead && !ai->enableAI) return true;
    return false;
}

void PlayerCombat::endAFinishedHold() {
    UIJoystick* j = joystick();
    const bool frozen = j && j->Stop_JoyStick_During_Grab;
    // A frozen stick or a player who cannot be hit is what a hold leaves behind. With neither of
    // them there is nothing to undo.
    if (!frozen && Can_Get_Hit) return;
    // The same two marks are set while the player runs to a power strike, so IS_Allow_Move keeps
    // them in place until the run is over. holdingAnEnemy does the same for the pause between two
    // grab steps.
    if (!inStates(MovementStates) || IS_Allow_Move || holdingAnEnemy()) return;
    Can_Get_Hit = true;
    if (frozen) freeJoystick();
}

void PlayerCombat::letGoOfTheGrab() {
    setState(UNITSTATE::IDLE);
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("idle_brel");
    Check_For_Grab_Make_Idle_ENEMY();
    // The call above returns early when the last attack was "GrabCombo", which is no holding step.
    // This start gives the stick back in that case too.
    startCoroutine(Make_Joystic_Enable());
}

void PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER() {
    if (!lastAttack) return;
    const std::string& trigger = lastAttack->animTrigger;
    // Wider than grabStalled by one trigger, the single grab "GrabCombo".
    if (isHoldingStep(trigger) || trigger == "GrabCombo") letGoOfTheGrab();
}

qv::Routine PlayerCombat::Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time() {
    // Counted, not compared by record: the records are shared, so a grab started again within
    // the 2 s would be let go by the earlier grab's wait.
    const int started = attacksStarted_;
    // Real seconds: a slowed-down game lets go as soon as a normal one.
    co_await qv::waitRealSeconds(2);
    // With the count at 5 when the wait began and 6 when it ends, a newer attack owns the stick
    // and the enemy, so this wait gives up. A grab combo that is due to continue is left alone as
    // well.
    if (attacksStarted_ != started || continueGRABCOMBO) co_return;
    if (grabStalled()) {
        letGoOfTheGrab();
    } else if (!IS_Allow_Move && state() != UNITSTATE::MAGICKICK) {
        // A grab whose blows never landed leaves the stick stopped with nobody held.
        freeJoystick();
    }
}

void PlayerCombat::endHoldFor(const DamageObject& next) {
    // This reads lastAttack, so it must run before the new blow is stored there. Afterwards
    // grabStalled would look at the new blow and the held enemy would stay frozen.
    if (!grabStalled() || isHoldingStep(next.animTrigger) ||
        next.animTrigger == "GRABCOMBOHIT3KNOCK")
        return;
    // Another blow ends the hold: the enemy is let go and the stick freed, or the stick stays
    // dead until some enemy dies or falls.
    Check_For_Grab_Make_Idle_ENEMY();
}

qv::Routine PlayerCombat::Make_Joystic_Enable() {
    co_await qv::nextPhysicsStep();
    // Both marks of a hold are cleared together, one physics step after the release.
    // endAFinishedHold then finds nothing left to do.
    Can_Get_Hit = true;
    freeJoystick();
}

void PlayerCombat::grabPressed() {
    if (!isGrounded) return;
    // An earlier hold is ended while lastAttack still names its step; after doAttack that link
    // could be lost.
    Check_For_Grab_Make_Idle_ENEMY();
    setState(UNITSTATE::GrabCombo);
    if (hasTrigger(grabCombo)) doAttack(grabCombo, UNITSTATE::GrabCombo, grabCombo->animTrigger);
}

void PlayerCombat::grabComboPressed() {
    if (!isGrounded) return;
    const UNITSTATE s = state();
    // Cast to int so that an empty list gives -1 instead of a huge unsigned number. With four
    // steps it is 3.
    const int lastStep = static_cast<int>(GRABCOMBO.size()) - 1;
    if (s == UNITSTATE::GRABCOMBO) {
        // A press during a running step is remembered instead of starting at once. With four
        // steps, a press in step 2 is buffered and a press in step 3 is ignored, since nothing
        // follows it.
        if (!continueGRABCOMBO && attackNum < lastStep) bufferStep(false, false, true);
        return;
    }
    if (s == UNITSTATE::PUNCH || s == UNITSTATE::KICK) return;
    // From here the player cannot be hit and the stick is dead. Make_Joystic_Enable or
    // endAFinishedHold has to undo both, so a new way out of the grab must lead to one of them.
    Can_Get_Hit = false;
    setState(UNITSTATE::GRABCOMBO);
    freezeJoystick();
    const DamageObject* last = lastAttack.get();
    // For a last attack at 10.0 s with a duration of 0.5 and a reset time of 0.25, the window is
    // open until 10.75 s.
    const bool inWindow = last && now() < lastAttackTime + last->duration + last->comboResetTime;
    // Inside the window step 1 is followed by step 2. A late press, or one after the last step,
    // begins again at step 0.
    attackNum = inWindow && attackNum < lastStep ? attackNum + 1 : 0;
    startComboEntry(GRABCOMBO, attackNum, UNITSTATE::GRABCOMBO, "GRABCOMBO");
}

// ---- magic kick -------------------------------------------------------------------------------

void PlayerCombat::magicKickPressed() {
    const UNITSTATE s = state();
    // The test on MAGICKICK itself keeps a second press from starting the leap again in mid-move.
    if (!isGrounded ||
        inList(s, {UNITSTATE::MAGICKICK, UNITSTATE::GRABCOMBO, UNITSTATE::PUNCH, UNITSTATE::KICK}))
        return;
    setState(UNITSTATE::MAGICKICK);
    if (hasTrigger(MAGICKICK)) doAttack(MAGICKICK, UNITSTATE::MAGICKICK, MAGICKICK->animTrigger);
}

qv::Routine PlayerCombat::Call_DOAttack() {
    co_await qv::waitRealSeconds(0);
    // Effects and marker are put away before the strike. The strike then plays the same record
    // that magicKickPressed started.
    Set_Enemy_POs_Magic_Kick();
    if (!MAGICKICK) co_return;
    // The strike restarts the move's timer: the leap's own end must not cut it short.
    cancelInvoke("Ready");
    doAttack(MAGICKICK, UNITSTATE::MAGICKICK, MAGICKICK->animTrigger);
}

void PlayerCombat::Set_Enemy_POs_Magic_Kick() {
    setActive(Partical_After_Player_Reached, false);
    if (EnemyAI* ai = aiOf(runtime().findWithTag("Enemy")); ai && !ai->isDead)
        setActive(ai->Partical_For_Magic_Kick, false);
    if (qv::GameObject* marker = PLayer_Magic_Kick_Pos_OBJ.get())
        if (qv::GameObject* rig = Cam.get()) marker->transform()->setParent(rig->transform());
}

void PlayerCombat::Set_Enemy_Pose_For_Magic_Kick() {
    EnemyAI* ai = aiOf(runtime().findWithTag("Enemy"));
    if (!ai || ai->isDead) return;
    // With its AI off the enemy stays where it is put. Make_Enemy_Idle_If_Not_Attacked turns the
    // AI back on if the kick misses.
    ai->enableAI = false;
    if (UnitState* st = playerState.get())
        if (qv::GameObject* point = st->Pos_For_Enemy_Magic_Kick.get())
            ai->transform()->setPosition(point->transform()->position());
    // The enemy is given the player's own facing, not the opposite one.
    ai->TurnToDir(currentDirection);
    if (UnitAnimator* a = ai->animator.get()) a->SetAnimatorTrigger("Grabed");
}

void PlayerCombat::Make_Enemy_Idle_If_Not_Attacked() {
    // Going over all tagged enemies means nobody has to remember which one was posed for the kick.
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy")) {
        EnemyAI* ai = aiOf(enemy);
        if (!ai) continue;
        ai->Ready();
        // An enemy held for the kick that it missed would otherwise stand frozen for good.
        if (!ai->isDead && !ai->enableAI) ai->enableAI = true;
    }
}

bool PlayerCombat::NearbyEnemyDown() const {
    const qv::Vec3 here = transform()->position();
    const EnemyAI* nearest = nullptr;
    // The starting value doubles as the reach: an enemy exactly at GroundAttackDistance does not
    // count.
    float nearestDistance = GroundAttackDistance;
    for (const auto& ref : EnemyManager::activeEnemies.get()) {
        const qv::GameObject* enemy = ref.get();
        if (!enemy || !isFacingTarget(enemy)) continue;
        const float d = (enemy->transform()->position() - here).magnitude();
        if (d >= nearestDistance) continue;
        if (const auto* ai = enemy->getComponent<EnemyAI>()) {
            nearest = ai;
            nearestDistance = d;
        }
    }
    // Only the nearest enemy in front is judged. With one standing at 0.5 and one lying at 0.8 the
    // answer is false, so a standing enemy is not ignored for one on the ground behind it.
    return nearest && nearest->enemyState == UNITSTATE::KNOCKDOWNGROUNDED;
}

// ---- one-button attack ------------------------------------------------------------------------

int PlayerCombat::Give_Dist_From_Front_Enemy() {
    const float x = transform()->position().x;
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy")) {
        EnemyAI* ai = aiOf(enemy);
        // Hidden enemies and those facing the same way as the player are passed over; the first of
        // the others within 2.25 decides the answer.
        if (!ai || !meshVisible(*ai) || ai->currentDirection == currentDirection) continue;
        const float d = std::fabs(enemy->transform()->position().x - x);
        if (d >= 2.25f) continue;
        // Only the band between 2 and 2.25 can give 1, the answer for a running move. An engaging
        // enemy at 2.1 gives 1, one at 1.5 gives 0, and one at 2.4 is skipped and the search goes
        // on.
        if (d <= 2) return 0;
        if (inList(ai->enemyState,
                   {UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP}) ||
            ai->enemyTactic != ENEMYTACTIC::ENGAGE)
            return 0;
        // The answer 1 has a side effect: the buttons stop catching touches, so this is not a
        // plain query.
        setButtonsCatchTouches(false);
        return 1;
    }
    return 0;
}

bool PlayerCombat::IS_One_Enemy() const {
    const std::vector<qv::GameObject*> enemies = runtime().findGameObjectsWithTag("Enemy");
    // Every object with the tag counts, so a dead enemy that still carries it makes the answer
    // false.
    if (enemies.size() != 1) return false;
    const EnemyAI* ai = aiOf(enemies.front());
    return ai && !ai->isDead && meshVisible(*ai) && ai->enemyState == UNITSTATE::WALK;
}

std::string PlayerCombat::chooseOneButtonAttack() {
    if (Give_Dist_From_Front_Enemy() == 1) {
        // The model's Allow_Attack (or a blow that interrupts the move) allows the next one.
        CanAttack = false;
        qv::Random& random = runtime().random();
        // The upper bound is left out of the range: this is 0 or 1, an even chance, and b below is
        // 0, 1 or 2.
        const bool a = random.range(0, 2) == 1;
        const int b = random.range(0, 3);
        std::string next;
        // Each branch leaves out the move it follows, so a running move is not repeated directly.
        // After "runpunch" a lone walking enemy gets the magic kick half the time and "runKick1"
        // otherwise; a crowd gets "runKick1".
        if (LastAttackAction == "runpunch") {
            next = a && IS_One_Enemy() ? "MAGICKICK" : "runKick1";
        } else if (LastAttackAction == "runKick1") {
            next = a && IS_One_Enemy() ? "MAGICKICK" : "runpunch";
        } else if (LastAttackAction == "MAGICKICK") {
            next = a ? "runKick1" : "runpunch";
        } else {
            // For the first choice b == 2 means the magic kick if a lone enemy walks up. Otherwise
            // it falls back to "runpunch", which then comes up two times in three.
            next = b == 0           ? "runpunch"
                   : b == 1         ? "runKick1"
                   : IS_One_Enemy() ? "MAGICKICK"
                                    : "runpunch";
        }
        LastAttackAction = next;
        return next;
    }
    Disable_Cameras();
    // "Punch" stands twice to weigh the draw: two in five for the punch, one in five for each
    // kick. LastAttackAction is left as it was, so the running moves go on alternating across
    // close blows.
    const char* close[] = {"Punch", "Punch", "NewKick", "NewKick1", "NewKick2"};
    return close[runtime().random().range(0, 5)];
}

// ---- power strike -----------------------------------------------------------------------------

void PlayerCombat::powerStrikePressed() {
    if (!isGrounded) return;
    qv::Prefs& prefs = qv::Prefs::of(runtime());
    IngameGui* gui = ingame_gui_Script.get();
    // With no strike left the press opens the store and leaves the fight untouched.
    if (prefs.getInt("Intant_Power_Kill") < 1) {
        if (gui) setActive(gui->store_panel, true);
        return;
    }
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool("Run", false);
    Check_For_Grab_Make_Idle_ENEMY();
    if (!hasTrigger(RunningKick)) return;

    const std::vector<qv::GameObject*> enemies = runtime().findGameObjectsWithTag("Enemy");
    EnemyAI* target = nullptr;
    if (enemies.size() == 1) {
        target = aiOf(enemies.front());
    } else if (enemies.size() > 1) {
        // The loop runs to the end, so the last living enemy in the list becomes the target.
        // Enemy_Selected is set only here and makes runToTheStrike check the facing again on
        // arrival.
        for (qv::GameObject* enemy : enemies)
            if (EnemyAI* ai = aiOf(enemy); ai && !ai->isDead) {
                Enemy_Selected = enemy;
                target = ai;
            }
    }
    // With nobody to run to, the kick is done on the spot and no strike is spent.
    if (!target) {
        doAttack(RunningKick, UNITSTATE::ATTACK, "Kick");
        return;
    }
    if (!meshVisible(*target)) return;
    UnitAnimator* model = target->animator.get();
    // Up to here every way out is free of charge. The strike is paid for below, once there is a
    // visible target and a point to run to.
    if (!model || !model->Pos_For_Running_Kick) return;

    if (qv::Camera* camera = qv::Camera::main())
        if (auto* move = camera->getComponent<qv::Animator>()) {
            move->setEnabled(true);
            move->play("PowerStrike");
        }
    // One strike is taken, for example 3 to 2, through the store's controller if there is one and
    // otherwise straight from the saved count. Doing both would charge twice.
    if (store_item_controller* store = gui ? gui->store_controller.get() : nullptr)
        store->consume_power_strike();
    else
        prefs.setInt("Intant_Power_Kill", prefs.getInt("Intant_Power_Kill") - 1);
    freezeJoystick();
    if (gui) gui->Remove_Ui_Buttons();
    Can_Get_Hit = false;
    if (!isFacingTarget(target->gameObject())) turnForTheApproach();
    // The goal is set before the flag, because runToTheStrike gives up the run when it finds the
    // flag without a goal.
    Dest_Pos = model->Pos_For_Running_Kick;
    IS_Allow_Move = true;
}

void PlayerCombat::turnForTheApproach() {
    is_DirectionChanged = true;
    currentDirection = oppositeFacing(currentDirection);
    TurnToDir(currentDirection);
}

void PlayerCombat::runToTheStrike() {
    if (!IS_Allow_Move) return;
    qv::GameObject* goal = Dest_Pos.get();
    if (!goal) {
        // The goal can vanish during the run. Clearing the flag also lets endAFinishedHold free
        // the stick and make the player hittable again.
        IS_Allow_Move = false;
        return;
    }
    const qv::Vec3 to = goal->transform()->position();
    // At most 2 units a call: from 5 away the distance goes to 3, 1 and 0, and the third call
    // strikes.
    transform()->setPosition(qv::Vec3::moveTowards(transform()->position(), to, 2));
    if (qv::Vec3::distance(transform()->position(), to) >= 0.2f) return;
    // Cleared before the blow, or the next call would strike again.
    IS_Allow_Move = false;
    if (qv::GameObject* selected = Enemy_Selected.get())
        if (!isFacingTarget(selected)) turnForTheApproach();
    Call_Do_Attack();
}

void PlayerCombat::Call_Do_Attack() {
    Enemy_Selected = {};
    doAttack(RunningKick, UNITSTATE::ATTACK, "Kick");
}

// ---- crowd rules ------------------------------------------------------------------------------

bool PlayerCombat::Active_EnemiesMorethanONE(const std::vector<qv::GameObject*>& enemies) const {
    // True only for two or more enemies of which none faces the same way as the player. If the
    // player faces right, two facing left pass, but one more facing right makes it false.
    if (enemies.size() <= 1) return false;
    for (qv::GameObject* enemy : enemies)
        if (EnemyAI* ai = aiOf(enemy); ai && ai->currentDirection == currentDirection) return false;
    return true;
}

// While it slides past, the enemy is moved by hand and passes the player's body instead of
// shoving it along.
static void setSlidingThrough(EnemyAI& enemy, bool sliding) {
    if (qv::Rigidbody* body = enemy.rb.get()) {
        body->isKinematic = sliding;
        body->detectCollisions = !sliding;
    }
}

void PlayerCombat::slidePast(EnemyAI& enemy) {
    // moveEnemyPastPlayer and Enable_Ai find the sliding enemy through this field, so it must stay
    // set until the AI is back on.
    Enemy_Near_Player = enemy.gameObject();
    setSlidingThrough(enemy, true);
    enemy.enableAI = false;
    enemy.enemyState = UNITSTATE::WALK;
    if (UnitAnimator* a = enemy.animator.get()) a->SetAnimatorTrigger("Move_Wall");
    // The facing picks the goal: the player's front wall point for an enemy that faces the same
    // way, the back one for an enemy that faces the other way.
    if (enemy.currentDirection == currentDirection)
        Move_Towards_Front = true;
    else
        Move_Towards_Back = true;
}

void PlayerCombat::Move_Enemy_Both_Sides() {
    if (state() != UNITSTATE::HIT) return;
    const std::vector<qv::GameObject*> enemies = runtime().findGameObjectsWithTag("Enemy");
    if (!Active_EnemiesMorethanONE(enemies)) return;
    for (qv::GameObject* enemy : enemies) {
        EnemyAI* ai = aiOf(enemy);
        // With an attack range of 1.5 and an offset of 0.5, an enemy at 2.0 is in reach and one at
        // 2.1 is not.
        if (!ai || ai->distance > ai->attackRangeDistance + offset) continue;
        Enemy_Near_Player = enemy;
        // slidePast changes the state to WALK, so this test fails on the next call and a slide
        // under way is not started again.
        if (ai->Allow_Cross_Wall_Enemy && ai->enemyState == UNITSTATE::ATTACK) slidePast(*ai);
        // The first enemy in reach ends the search whether it slides or not, so one call starts at
        // most one slide.
        return;
    }
}

void PlayerCombat::onCollisionEnter(const qv::Collision& contact) {
    qv::GameObject* other = contact.gameObject();
    if (!other || !other->compareTag("areaRestrict") || state() != UNITSTATE::KNOCKDOWN) return;
    const std::vector<qv::GameObject*> enemies = runtime().findGameObjectsWithTag("Enemy");
    // This is the rule for a single enemy when the player is knocked down against the area's edge.
    // Move_Enemy_Both_Sides deals with several.
    if (enemies.size() != 1) return;
    EnemyAI* ai = aiOf(enemies.front());
    if (!ai || ai->distance > ai->attackRangeDistance + offset) return;
    Enemy_Near_Player = enemies.front();
    if (ai->Allow_Cross_Wall_Enemy) slidePast(*ai);
}

void PlayerCombat::moveEnemyPastPlayer() {
    EnemyAI* ai = aiOf(Enemy_Near_Player.get());
    if (!ai || !ai->Allow_Cross_Wall_Enemy) return;
    UnitState* st = playerState.get();
    if (!st) return;
    // The flag is taken by reference, so reaching a wall point ends only the slide that belongs to
    // it.
    auto slide = [&](bool& moving, const qv::Ref<qv::GameObject>& wall) {
        qv::GameObject* point = wall.get();
        if (!moving || !point) return;
        const qv::Vec3 to = point->transform()->position();
        qv::Transform* body = ai->transform();
        body->setPosition(
            qv::Vec3::moveTowards(body->position(), to, speed * runtime().time().deltaTime));
        if (qv::Vec3::distance(body->position(), to) >= 0.2f) return;
        moving = false;
        // Collisions come back on arrival, before the AI does, so the enemy has a solid body again
        // when it next acts.
        setSlidingThrough(*ai, false);
        startCoroutine(Enable_Ai());
    };
    slide(Move_Towards_Front, st->Front_Wall_Pos);
    slide(Move_Towards_Back, st->Back_Wall_Pos);
}

qv::Routine PlayerCombat::Enable_Ai() {
    co_await qv::waitRealSeconds(0.02f);
    // The enemy may be gone after the wait, so it is looked up again.
    if (EnemyAI* ai = aiOf(Enemy_Near_Player.get())) {
        ai->enableAI = true;
        Enemy_Near_Player = {};
    }
}

}  // namespace game

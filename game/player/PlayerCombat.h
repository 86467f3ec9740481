#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vec.h"
#include "game/level/Level_Type.h"
#include "game/model/BUTTONSTATE.h"
#include "game/model/DIRECTION.h"
#include "game/model/DamageObject.h"
#include "game/model/IDamagable.h"
#include "game/model/UNITSTATE.h"
#include "game/player/Weapon.h"

namespace qv {
class Collider;
struct Collision;
class Rigidbody;
}  // namespace qv

namespace game {

class EnemyAI;
class GameManager;
class IngameGui;
class UIJoystick;
class UnitAnimator;
class UnitState;

// The player's fighting: turns button events into attacks and combo steps, tests the blow's
// hit box when the animation says so, and reacts when the player is struck (hit-stun,
// blocking). Velocities are applied in the physics step.
class PlayerCombat : public qv::Behaviour, public IDamagable<DamageObjectRef> {
  public:
    qv::Ref<qv::Behaviour> Big_punch_power;
    qv::Ref<qv::GameObject> ThunderParticalPos;
    qv::ControllerRef GunAnimator;
    WeaponRef Gun;
    // The gun's rounds when full (taken from its record when the shooting set is applied), and
    // how long a reload takes.
    int GunMagazine = 0;
    float GunReloadTime = 1;
    qv::Ref<qv::GameObject> BulletSpawnPos;
    std::vector<qv::Ref<qv::GameObject>> SwordsInHands;
    qv::Ref<qv::GameObject> SwordInHand;
    qv::Ref<qv::GameObject> BaseBallBatInHand;
    qv::Ref<qv::GameObject> GunInHand;
    bool CanAttack = true;
    qv::Ref<qv::GameObject> Knee_Point;
    qv::Ref<qv::GameObject> Button_HIT;
    qv::Ref<qv::GameObject> dEFEND_bTN;
    qv::Ref<qv::GameObject> SecondCamera;
    qv::Ref<qv::GameObject> MainCamera;
    std::vector<qv::Ref<qv::GameObject>> Second_Cams_Left;
    std::vector<qv::Ref<qv::GameObject>> SecondCams_Right;
    qv::Ref<qv::Transform> weaponBone;
    qv::Ref<UnitAnimator> animator;
    qv::Ref<UnitState> playerState;
    qv::Ref<qv::Rigidbody> rb;
    float hitZRange = 2;
    int attackNum = -1;
    std::vector<DamageObjectRef> PunchCombo;
    std::vector<DamageObjectRef> KickCombo;
    std::vector<DamageObjectRef> GRABCOMBO;
    DamageObjectRef grabCombo;
    DamageObjectRef Big_punch;
    DamageObjectRef MAGICKICK;
    std::vector<DamageObjectRef> BaseBallBat_Attack;
    DamageObjectRef NEWKICK;
    DamageObjectRef NEWKICK1;
    DamageObjectRef NEWKICK2;
    std::vector<DamageObjectRef> SwordAttack;
    DamageObjectRef JumpKickData;
    DamageObjectRef GroundPunchData;
    DamageObjectRef GroundKickData;
    DamageObjectRef RunningPunch;
    DamageObjectRef RunningKick;
    DamageObjectRef lastAttack;
    bool blockAttacksFromBehind = false;
    bool comboContinueOnHit = true;
    bool resetComboChainOnChangeCombo = false;
    bool invulnerableDuringJump = false;
    float hitRecoveryTime = 0.4f;
    float hitThreshold = 0.2f;
    float hitKnockBackForce = 1.5f;
    float GroundAttackDistance = 1.5f;
    int knockdownHitCount = 3;
    float KnockdownTimeout = 0;
    float KnockdownUpForce = 5;
    float KnockbackForce = 4;
    float KnockdownStandUpTime = 0.8f;
    std::string knockdownVoiceSFX;
    std::string hitVoiceSFX;
    std::string deathVoiceSFX;
    std::string defenceHitSFX;
    std::string dropSFX;
    DIRECTION currentDirection = static_cast<DIRECTION>(0);
    qv::Ref<qv::GameObject> itemInRange;
    WeaponRef currentWeapon;
    DIRECTION defendDirection = static_cast<DIRECTION>(0);
    bool continuePunchCombo = false;
    bool continueKickCombo = false;
    bool continueGRABCOMBO = false;
    float lastAttackTime = 0;
    bool targetHit = false;
    int hitKnockDownCount = 0;
    int hitKnockDownResetTime = 2;
    float LastHitTime = 0;
    bool isDead = false;
    int EnemyLayer = -1;
    int DestroyableObjectLayer = -1;
    int EnvironmentLayer = -1;
    int HitLayerMask = 0;
    bool isGrounded = false;
    qv::Vec3 fixedVelocity;
    bool updateVelocity = false;
    std::string lastAttackInput;
    DIRECTION lastAttackDirection = static_cast<DIRECTION>(0);
    qv::Ref<qv::GameObject> Partical_JXt_After_Button;
    qv::Ref<qv::GameObject> Partical_At_Player_Pos;
    qv::Ref<qv::GameObject> Partical_At_Enemy;
    qv::Ref<qv::GameObject> Partical_After_Player_Reached;
    bool Can_Get_Hit = true;
    std::string LastAttackAction;
    std::vector<UNITSTATE> AttackStates{
        UNITSTATE::IDLE,      UNITSTATE::WALK,      UNITSTATE::RUN,         UNITSTATE::JUMPING,
        UNITSTATE::PUNCH,     UNITSTATE::KICK,      UNITSTATE::DEFEND,      UNITSTATE::GRAB,
        UNITSTATE::GrabCombo, UNITSTATE::GRABCOMBO, UNITSTATE::SwordAttacks};
    std::vector<UNITSTATE> HitableStates{
        UNITSTATE::DEFEND,      UNITSTATE::HIT,         UNITSTATE::IDLE,
        UNITSTATE::LAND,        UNITSTATE::PUNCH,       UNITSTATE::KICK,
        UNITSTATE::THROW,       UNITSTATE::WALK,        UNITSTATE::RUN,
        UNITSTATE::GROUNDKICK,  UNITSTATE::GROUNDPUNCH, UNITSTATE::BaseBallBatAttack,
        UNITSTATE::SwordAttacks};
    std::vector<UNITSTATE> DefendStates{UNITSTATE::IDLE, UNITSTATE::DEFEND, UNITSTATE::WALK,
                                        UNITSTATE::RUN};
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,    UNITSTATE::WALK,     UNITSTATE::RUN,
                                          UNITSTATE::JUMPING, UNITSTATE::JUMPKICK, UNITSTATE::LAND,
                                          UNITSTATE::DEFEND};
    qv::Ref<IngameGui> ingame_gui_Script;
    qv::Ref<qv::GameObject> Joystick;
    bool is_ButtKick_Allow = true;
    bool is_RunKick_Allow = true;
    bool Is_RunPunch_Allow = true;
    bool CanAttackNext = true;
    int Counter_Attacks = 0;
    bool is_DirectionChanged = false;
    DIRECTION temp = static_cast<DIRECTION>(0);
    qv::Ref<qv::GameObject> Enemy_Selected;
    qv::Ref<qv::GameObject> Dest_Pos;
    bool IS_Allow_Move = false;
    qv::Ref<qv::GameObject> Cam;
    qv::Ref<qv::GameObject> PLayer_Magic_Kick_Pos_OBJ;
    qv::Ref<GameManager> game_manager_script;
    bool Move_Towards_Front = false;
    bool Move_Towards_Back = false;
    qv::Ref<qv::GameObject> Enemy_Near_Player;
    float offset = 0.5f;
    float speed = 0.2f;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    // The crowd rule for a player knocked against the stage's boundary.
    void onCollisionEnter(const qv::Collision& contact) override;

    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnDirectionInputEvent(qv::Vec2 inputVector, bool doubleTapActive);

    void doAttack(const DamageObjectRef& damageObject, UNITSTATE state,
                  const std::string& inputAction);
    // The current action has ended: starts a buffered combo step, or stands idle.
    void Ready();
    // The hit box of the last attack, in front of the player.
    void CheckForHit();
    void Hit(DamageObjectRef d) override;
    // Every frame with the held state of "Defend".
    void Defend(bool defend);
    // A blow turned away by the guard.
    void Defend(const DamageObjectRef& d);
    void UpdateHitCounter();
    void TurnToDir(DIRECTION dir);
    bool isFacingTarget(const qv::GameObject* g) const;
    // A ray down from the capsule's centre onto the "Environment" layer.
    bool IsGrounded() const;
    void SetVelocity(qv::Vec3 velocity);
    void Disable_Cameras();
    const WeaponRef& GetCurrentWeapon() const { return currentWeapon; }
    // Whether the HUD's defend and hit buttons take touches.
    void setButtonsCatchTouches(bool on);
    // Hits each object in the box at most once for as long as the jump kick lasts.
    qv::Routine JumpKickInProgress();
    // Thrown away from the attacker, down, a slide to a stop, and up again.
    qv::Routine KnockDownSequence(qv::GameObject* inflictor);
    // The player's health has reached 0: only the first call acts.
    void Death();
    // The level is lost 2.5 s after the death.
    qv::Routine levelfail();
    void make_game_fail();
    // Game over through the menu manager's screens: a fade out, then the "GameOver" screen.
    // No code starts it; a scene may.
    qv::Routine ReStartLevel();

    // Grabs (PlayerCombat_enemy_moves.cpp). Releases held enemies while a grab is stalled.
    void Check_For_Grab_Make_Idle_ENEMY();
    // Releases held enemies and stands the player idle after a grab.
    void Check_For_Grab_Make_Idle_ENEMY_PLAYER();
    // 2 s of real time after an attack started, unless another followed: lets go of a grab, or
    // frees a stick a grab left stopped.
    qv::Routine Check_For_Grab_Make_Idle_ENEMY_PLAYER_Reset_Time();
    // At the next physics step: the player can be hit and the joystick is free again.
    qv::Routine Make_Joystic_Enable();

    // The magic kick's steps, bound to the model's animation events.
    qv::Routine Call_DOAttack();
    void Set_Enemy_POs_Magic_Kick();
    void Set_Enemy_Pose_For_Magic_Kick();
    void Make_Enemy_Idle_If_Not_Attacked();

    // 1 when a facing enemy stands at run-up distance (between 2 and 2.25 along the stage).
    int Give_Dist_From_Front_Enemy();
    // Exactly one enemy, alive, on screen and walking.
    bool IS_One_Enemy() const;
    // The nearest active enemy in front, within GroundAttackDistance, lies on the ground.
    bool NearbyEnemyDown() const;

    // The kick at the end of the power strike's run.
    void Call_Do_Attack();

    // Crowd rules: more than one enemy and none faces the player's way.
    bool Active_EnemiesMorethanONE(const std::vector<qv::GameObject*>& enemies) const;
    // A cornered player in hit-stun makes an attacking enemy that may cross slide past.
    void Move_Enemy_Both_Sides();
    qv::Routine Enable_Ai();

    // Weapons (PlayerCombat_weapons.cpp).
    void useCurrentWeapon();
    void equipWeapon(const WeaponRef& weapon);
    // After `delay` seconds: the break sound, the remains left behind, the hand model gone.
    qv::Routine destroyCurrentWeapon(float delay);
    void ItemInRange(qv::GameObject* item);
    void ItemOutOfRange(qv::GameObject* item);
    // Plays the pick-up and takes the item in range 0.2 s later.
    void interactWithItem();
    void pickupItem();
    // The level type's weapon in hand: the gun, the swords or the bat.
    void Switch_COntrols(Level_Type leveType);
    // The HUD's reload button: after GunReloadTime the gun is back in hand with a full
    // magazine, its count on the HUD and the reload button gone.
    qv::Routine ReloadGun();
    // The bat control set shows the bat in hand in place of the menu's weapon, the fighting set
    // puts it away and the menu's weapon back.
    void Draw_BaseBallBat();
    void Un_Draw_BaseBallBat();

    // The on-screen stick. The level shows its controls only after the fighter has started, so
    // it is looked up again until found.
    UIJoystick* joystick();

    static void describe(qv::TypeBuilder<PlayerCombat>& t);

  private:
    static bool hasTrigger(const DamageObjectRef& record);
    UNITSTATE state() const;
    void setState(UNITSTATE s);
    bool inStates(const std::vector<UNITSTATE>& states) const;
    float now() const;
    // The step of `combo` the next press plays (see chooseComboStep in the source).
    int chooseComboStep(const std::vector<DamageObjectRef>& combo, bool buffered) const;
    // Starts the entry of `combo` at `index` when it exists and has a trigger.
    void startComboEntry(const std::vector<DamageObjectRef>& combo, int index, UNITSTATE s,
                         const std::string& input);
    // Ends the buffered step and starts the next one of `combo`.
    void continueCombo(const std::vector<DamageObjectRef>& combo, UNITSTATE s,
                       const std::string& input);
    void bufferStep(bool punch, bool kick, bool grab);
    // Starts `record` when it has a trigger; false when it has none.
    bool startIfAuthored(const DamageObjectRef& record, UNITSTATE s, const std::string& input);
    // One button event on its way through the action table (see dispatch in the source).
    struct ButtonPress {
        const std::string& action;
        bool down;
    };
    void dispatch(const ButtonPress& p);
    // The rules a button's event meets before the combo chain's restart: true when one has dealt
    // with the event.
    bool fireWeapon(const ButtonPress& p);
    bool swingBat(const ButtonPress& p);
    bool swingSword(const ButtonPress& p);
    bool fly(const ButtonPress& p);
    bool oneButtonAttack(const ButtonPress& p);
    bool letGoOfAStalledGrab(const ButtonPress& p);
    // The big punch and the three extra kicks.
    bool specialMove(const ButtonPress& p);
    // A running attack, the held weapon or the item in range, or a blow on a downed enemy.
    bool punchBeforeCombo(const ButtonPress& p);
    bool kickBeforeCombo(const ButtonPress& p);
    // The presses after the restart: a combo step or a buffered one, the jump kick in the air.
    void punchCombo();
    void kickCombo();
    void jumpKick();
    void runPunchPressed();
    void runKickPressed();
    void runningAttack(const DamageObjectRef& record, const std::string& input);
    // The hit box of the last attack for a facing; the colliders in it.
    std::vector<qv::Collider*> collidersInHitBox(DIRECTION facing) const;
    void pushAlongFacing(float force);
    void playAtChest(const std::string& sfx) const;

    // Starts a random entry of `swings` in state `s`; false when it has none to start.
    bool randomSwing(const std::vector<DamageObjectRef>& swings, UNITSTATE s);
    // The moves on a particular enemy (PlayerCombat_enemy_moves.cpp).
    void grabPressed();
    void grabComboPressed();
    void magicKickPressed();
    void powerStrikePressed();
    // The one-button attack's move: a run-up attack at run-up distance, else a close one.
    std::string chooseOneButtonAttack();
    bool grabStalled() const;
    void letGoOfTheGrab();
    // Before `next` starts: a blow other than the grab's own steps lets go of a held enemy.
    void endHoldFor(const DamageObject& next);
    // A stalled grab step with an enemy still in the fighter's hands.
    bool holdingAnEnemy() const;
    // Every frame: once the fighter is back on its feet with nothing held and no power strike
    // under way, the stick and the blows that a grab stopped work again, however it ended.
    void endAFinishedHold();
    void freezeJoystick();
    void freeJoystick();
    void turnForTheApproach();
    // Every frame: the power strike's run, and an enemy sliding past the player.
    void runToTheStrike();
    void moveEnemyPastPlayer();
    void slidePast(EnemyAI& enemy);

    qv::EventToken inputToken_ = 0;
    qv::EventToken directionToken_ = 0;
    // Attacks started so far: a wait begun by one attack knows whether another followed.
    int attacksStarted_ = 0;
};

}  // namespace game

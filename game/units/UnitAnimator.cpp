/*
 * Does the work that goes with a unit's animation: sets animator parameters, spawns effects and
 * shots, pushes the body, switches cameras and ragdoll parts, and passes notices such as Ready and
 * Check4Hit to the fighter. The model is a child of the unit, so the unit is reached through
 * parentObject() or playerCombat(), and methods return early when it is absent. awake() sets
 * isplayer, which later chooses between PlayerCombat and EnemyAI. currentDirection, kept by
 * SetDirection, steers pushes, slashes and thunder; shots take their direction from the fighter
 * instead.
 */
#include "game/units/UnitAnimator.h"

#include <cmath>
#include <functional>

#include "engine/anim/animator_system.h"
#include "engine/content/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/level/CamShake.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/model/UnitState.h"
#include "game/player/PlayerCombat.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileSpawnPos.h"
#include "game/player/UIJoystick.h"
#include "game/units/EnemyAI.h"

namespace game {

namespace {

// Eases out along a quarter sine: fast at first, slow at the end.
float sinerp(float a, float b, float x) {
    // Halfway, sinerp(0, 1, 0.5) is already about 0.71.
    return a + (b - a) * qv::mathf::max(0.0f, std::sin(x * qv::mathf::PI / 2));
}

// Eases in along a quarter cosine: slow at first, fastest at the end.
float coserp(float a, float b, float x) {
    // Halfway, coserp(0, 1, 0.5) is only about 0.29.
    return a + (b - a) * qv::mathf::max(0.0f, 1.0f - std::cos(x * qv::mathf::PI / 2));
}

IngameGui* hudOf(const PlayerCombat& combat) {
    return combat.ingame_gui_Script.get();
}

// The model and every object below it, the model first.
void forEachInModel(qv::Transform& t, const std::function<void(qv::GameObject&)>& visit) {
    // The visitors used here change components, not the tree, so the child lists stay the same
    // during the walk.
    visit(*t.gameObject());
    for (qv::Transform* child : t.children())
        forEachInModel(*child, visit);
}

}  // namespace

// An animator that is already assigned is kept. The player test reads the parent's tag once, so a
// later change of tag or parent is not noticed.
void UnitAnimator::awake() {
    if (!animator) animator = getComponent<qv::Animator>();
    qv::GameObject* parent = parentObject();
    isplayer = parent && parent->compareTag("Player");
    currentDirection = DIRECTION::Right;
    // Units flagged IsEmeny start driven by animation, with their ragdoll parts off; for others
    // this does nothing.
    Offrigbody();
}

// Without an animator this and the other setters do nothing, so callers need not test for one.
void UnitAnimator::SetAnimatorTrigger(const std::string& triggerName) {
    if (animator) animator->setTrigger(triggerName);
}

void UnitAnimator::SetAnimatorBool(const std::string& name, bool state) {
    if (animator) animator->setBool(name, state);
}

void UnitAnimator::SetAnimatorFloat(const std::string& name, float value) {
    if (animator) animator->setFloat(name, value);
}

// Names are turned into ids on the first call and kept, which spares the lookup afterwards. The
// list fills Parameters by position, so its order must match the order of the fields there.
const UnitAnimator::Parameters& UnitAnimator::parameters() {
    if (!parametersResolved_) {
        auto& names = qv::AnimatorSystem::of(runtime());
        parameters_ = {names.parameterId("MovementSpeed"), names.parameterId("isGrounded"),
                       names.parameterId("Falling"),       names.parameterId("Run"),
                       names.parameterId("Defend"),        names.parameterId("JumpInProgress"),
                       names.parameterId("JumpKickActive")};
        parametersResolved_ = true;
    }
    return parameters_;
}

// Takes an id from parameters() and so avoids the lookup by name.
void UnitAnimator::SetAnimatorBool(qv::AnimatorParameterId id, bool state) {
    if (animator) animator->setBool(id, state);
}

void UnitAnimator::SetAnimatorFloat(qv::AnimatorParameterId id, float value) {
    if (animator) animator->setFloat(id, value);
}

// Only records the facing; the model is not turned here.
void UnitAnimator::SetDirection(DIRECTION dir) {
    currentDirection = dir;
}

void UnitAnimator::ShowHitEffect() {
    spawn(HitEffect, transform()->position() + qv::Vec3{0, 1.6f, 0});
}

void UnitAnimator::ShowDefendEffect() {
    // The world's forward axis, whatever way the unit faces.
    spawn(DefendEffect, transform()->position() + qv::Vec3{0, 1.3f, 0} + qv::Vec3::forward());
}

void UnitAnimator::ShowDustEffectLand() {
    spawn(DustEffectLand, transform()->position() + qv::Vec3{0, 0.13f, 0});
}

void UnitAnimator::ShowDustEffectJump() {
    spawn(DustEffectJump, transform()->position() + qv::Vec3{0, 0.13f, 0});
}

// The integer range leaves out its upper end, so 0 comes up one time in three. The class-wide flag
// allows one pickup at a time, whichever unit dropped it, and the chance is drawn only for units
// that may drop.
void UnitAnimator::ShowHealthpick() {
    if (!hashealthdropAfterDeath || runtime().random().range(0, 3) != 0 ||
        GameManager::health_power_exist)
        return;
    spawn(Health_Pickup, transform()->position() + qv::Vec3{-3, 6, 0});
    GameManager::health_power_exist = true;
}

void UnitAnimator::PlaySFX(const std::string& sfxName) {
    GlobalAudioPlayer::PlaySFXAtPosition(sfxName, transform()->position() + qv::Vec3::up());
}

void UnitAnimator::CamShake(float intensity) {
    game::CamShake::shakeMainCamera(intensity);
}

void UnitAnimator::AddForce(float force) {
    startCoroutine(pushRoutine(force));
}

// Pushes the unit the way it faces, starting at full force and easing toward the body's vertical
// speed. The facing is read once, so turning during the push does not bend it. The loop tests t at
// its end, so at least one push happens while the body exists.
qv::Routine UnitAnimator::pushRoutine(float force) {
    const float startDir = facingSign(currentDirection);
    qv::GameObject* parent = parentObject();
    qv::Ref<qv::Rigidbody> body(parent ? parent->getComponent<qv::Rigidbody>() : nullptr);
    float t = 0;
    do {
        co_await qv::nextPhysicsStep();
        // The unit may have been destroyed during the wait.
        if (!body) co_return;
        const float eased = qv::mathf::lerp(force, body->velocity().y, sinerp(0, 1, t));
        // The whole velocity is replaced: y and z become 0 at each push, so only movement along x
        // remains.
        body->setVelocity({startDir * eased, 0, 0});
        // The factor 8 takes t from 0 to 1 in 0.125 s of physics time. With a fixed step of 0.02
        // s, t grows by 0.16 and the loop ends after 7 pushes.
        t += runtime().time().fixedDeltaTime * 8;
        // Waiting for a frame as well limits this to one push per frame, even when a frame holds
        // several physics steps.
        co_await qv::nextFrame();
    } while (t < 1);
}

// After the delay, blinks the model faster and faster for about two seconds, hides it and destroys
// the whole unit from its root down. If the model vanishes earlier, the routine ends there and
// leaves the root alone.
qv::Routine UnitAnimator::FlickerCoroutine(float delayBeforeStart) {
    // The routine runs on the caller's component, so this model may be gone at any resume.
    qv::Ref<UnitAnimator> self(this);
    // Taken before the first wait, while the model surely exists, and held as a reference that can
    // be tested at the end.
    qv::Ref<qv::GameObject> root(transform()->root()->gameObject());
    co_await qv::waitSeconds(delayBeforeStart);
    if (!self) co_return;
    // Gathered after the delay, so the list matches the model as it is when the blinking starts.
    // Each entry is tested before use because a part may go away between frames.
    std::vector<qv::Ref<qv::Renderer>> renderers;
    for (qv::Renderer* r : gameObject()->getComponentsInChildren<qv::Renderer>(true))
        renderers.emplace_back(r);
    if (!renderers.empty()) {
        for (float t = 0; t < 1;) {
            // The sine's sign switches the renderers on and off. Its rate climbs from 15 to 35,
            // slowly at first: at t = 0.5 it is about 20.9.
            const float frequency = qv::mathf::lerp(15, 35, coserp(0, 1, t));
            const double now = runtime().time().time;
            for (auto& r : renderers)
                if (r) r->setEnabled(std::sin(frequency * now) > 0);
            // Half of the frame time is added, so t needs 2 s to reach 1.
            t += runtime().time().deltaTime * 0.5f;
            co_await qv::nextFrame();
            if (!self) co_return;
        }
        // The last blink may have left the model visible, so it is hidden before the unit is
        // destroyed.
        for (auto& r : renderers)
            if (r) r->setEnabled(false);
    }
    if (root) runtime().destroy(root.get());
}

// Gives the model back to its Animator: bodies stop obeying forces and colliding, joints are
// removed and capsules go off. Only units flagged IsEmeny are touched. awake() calls it, and
// HealthSystem::onanimatior calls it after a delay.
void UnitAnimator::Offrigbody() {
    if (!IsEmeny) return;
    if (qv::Animator* a = getComponent<qv::Animator>()) a->setEnabled(true);
    forEachInModel(*transform(), [this](qv::GameObject& go) {
        if (auto* body = go.getComponent<qv::Rigidbody>()) {
            body->isKinematic = true;
            body->detectCollisions = false;
        }
        if (auto* joint = go.getComponent<qv::CharacterJoint>()) {
            joint->connectedBody.reset();
            // Onrigbody adds a joint again wherever it finds none.
            runtime().destroy(joint);
        }
        if (auto* capsule = go.getComponent<qv::CapsuleCollider>()) capsule->setEnabled(false);
    });
}

// Hands the model over to physics, again only for IsEmeny units. The Animator is switched off
// because a running one would keep writing its own poses over the falling bones.
void UnitAnimator::Onrigbody() {
    if (!IsEmeny) return;
    qv::log::dev("ffe");
    if (qv::Animator* a = getComponent<qv::Animator>()) a->setEnabled(false);
    forEachInModel(*transform(), [](qv::GameObject& go) {
        if (auto* body = go.getComponent<qv::Rigidbody>()) body->isKinematic = false;
        if (!go.getComponent<qv::CharacterJoint>()) go.addComponent<qv::CharacterJoint>();
        if (auto* capsule = go.getComponent<qv::CapsuleCollider>()) capsule->setEnabled(true);
    });
}

// Passes the moment of impact to whichever component fights for this unit; that component decides
// what is hit. Reaching the end means it was not found, and that is only logged.
void UnitAnimator::Check4Hit() {
    qv::GameObject* parent = parentObject();
    if (isplayer) {
        // The parent is used without a test because isplayer is set only when awake() found one.
        if (auto* combat = parent->getComponent<PlayerCombat>()) {
            combat->CheckForHit();
            return;
        }
    } else if (auto* ai = parent ? parent->getComponent<EnemyAI>() : nullptr) {
        ai->CheckForHit();
        return;
    }
    const std::string what = isplayer ? "no player combat component found on gameObject '"
                                      : "no enemy AI component found on gameObject '";
    qv::log::dev(what + (parent ? parent->name : gameObject()->name) + "'.");
}

// Passes the end of an action to the fighter. StateMachineFunctions sends it by name on leaving a
// flagged state.
void UnitAnimator::Ready() {
    qv::GameObject* parent = parentObject();
    if (!parent) return;
    if (!isplayer) {
        if (auto* ai = parent->getComponent<EnemyAI>()) ai->Ready();
        return;
    }
    // A grab combo runs its own steps; the clips' notices do not end it.
    auto* state = parent->getComponent<UnitState>();
    if (state && state->currentState == UNITSTATE::GRABCOMBO) return;
    if (auto* combat = parent->getComponent<PlayerCombat>()) combat->Ready();
}

// The name passed in is ignored; the weapon the fighter holds decides what flies.
void UnitAnimator::SpawnProjectile(const std::string& /*name*/) {
    qv::GameObject* parent = parentObject();
    if (!parent) return;
    if (auto* combat = parent->getComponent<PlayerCombat>()) playerProjectile(*combat);
    if (auto* ai = parent->getComponent<EnemyAI>()) enemyProjectile(*ai);
}

// Picks a start point, then a template by weapon name, and hands the new projectile its direction,
// thrower and damage. A weapon other than "Knife", "Rock" or "Gun" fires nothing.
void UnitAnimator::playerProjectile(PlayerCombat& combat) {
    const WeaponRef weapon = combat.currentWeapon;
    // First choice is the marker under the weapon bone, then BulletSpawnPos, then the fighter's
    // own position; the marker check below overrides this value.
    qv::Vec3 at = combat.BulletSpawnPos ? combat.BulletSpawnPos->transform()->position()
                                        : combat.transform()->position();
    // From the muzzle's reach and height, down the fighter's own lane: the hand holding the
    // weapon is off to one side of it.
    if (qv::Transform* bone = combat.weaponBone.get())
        if (auto* marker = bone->gameObject()->getComponentInChildren<ProjectileSpawnPos>()) {
            at = marker->transform()->position();
            at.z = combat.transform()->position().z;
        }
    // No weapon gives an empty name, which matches no template and returns below. That is why
    // weapon can be used for the damage further down without another test.
    const std::string name = weapon ? weapon->weaponName : std::string();
    const char* shotTemplate = name == "Knife"  ? "ProjectileKnife"
                               : name == "Rock" ? "ProjectileStone"
                               : name == "Gun"  ? "ProjectileBullet"
                                                : nullptr;
    if (!shotTemplate) return;
    if (name == "Rock") qv::log::dev("spawned");
    qv::GameObject* shot = spawn(qv::TemplateRef{shotTemplate}, at);
    // Depends on the weapon alone, so the shell comes out even when no shot could be made.
    if (name == "Gun") ejectShell();
    if (auto* projectile = shot ? shot->getComponent<Projectile>() : nullptr) {
        projectile->direction = combat.currentDirection;
        projectile->thrower = combat.gameObject();
        projectile->SetDamage(weapon->damageObject);
    }
}

// Throws an empty shell sideways from ShellSpawnPos with a random force and spin, and removes it
// after 3 seconds. Without a template or a place nothing happens.
void UnitAnimator::ejectShell() {
    qv::GameObject* place = ShellSpawnPos.get();
    if (Sherll.empty() || !place) return;
    qv::Runtime& rt = runtime();
    qv::Transform* from = place->transform();
    qv::GameObject* shell =
        qv::Assets::of(rt).instantiate(Sherll.name, from->position(), from->rotation());
    if (!shell) return;
    qv::Random& random = rt.random();
    // Whole numbers from 15 to 19. The push uses the square, so it ranges from 225 to 361, while
    // the torque grows only in proportion.
    const float r = static_cast<float>(random.range(15, 20));
    if (auto* body = shell->getComponent<qv::Rigidbody>()) {
        body->addForce(from->right() * r * r);
        const qv::Quat spin = qv::Quat::euler(
            random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f));
        body->addTorque(spin.eulerAngles() * r);
    }
    rt.destroy(shell, 3);
}

// Enemy counterpart of playerProjectile, for "Rock" and "Knife" only; an enemy with another
// weapon, or none, throws nothing here.
void UnitAnimator::enemyProjectile(EnemyAI& ai) {
    const WeaponRef weapon = ai.currentWeapon;
    if (!weapon) return;
    // A carried knife or rock flies at the player; the boss's rock is its heavy bullet.
    const char* shotTemplate = nullptr;
    if (weapon->weaponName == "Rock")
        shotTemplate = ai.isBoss ? "ProjectileBullet 1" : "ProjectileStone";
    else if (weapon->weaponName == "Knife")
        shotTemplate = "ProjectileKnife";
    if (!shotTemplate) return;
    // Only a boss uses BulletSpawnPos. Other enemies, and a boss without one, throw from 1.2 above
    // their own position.
    qv::GameObject* place = ai.isBoss ? ai.BulletSpawnPos.get() : nullptr;
    qv::Vec3 at =
        place ? place->transform()->position() : ai.transform()->position() + qv::Vec3{0, 1.2f, 0};
    // Takes only the height from the weapon bone; x and z stay, so the shot keeps to the chosen
    // start point's lane.
    if (qv::Transform* bone = ai.weaponBone.get()) at.y = bone->position().y;
    if (weapon->weaponName == "Rock") qv::log::dev("spawned");
    qv::GameObject* shot = spawn(qv::TemplateRef{shotTemplate}, at);
    // The last knife leaves the hand as it flies; the hand object goes when it wears out.
    if (weapon->timesToUse == 0)
        if (qv::GameObject* hand = ai.PlayerWeapon.get()) hand->setActive(false);
    if (auto* projectile = shot ? shot->getComponent<Projectile>() : nullptr) {
        // The facing comes from the AI, not from this model's currentDirection.
        projectile->direction = ai.currentDirection;
        projectile->thrower = ai.gameObject();
        projectile->SetDamage(weapon->damageObject);
    }
}

// Opens both the current and the following attack, so a combo can go on.
void UnitAnimator::Allow_Attack() {
    PlayerCombat* combat = playerCombat();
    if (!combat) return;
    combat->CanAttack = true;
    combat->CanAttackNext = true;
}

// Takes a single object tagged "Enemy", turns it to face the same way as this unit and plays its
// grabbed pose. The dead are skipped.
void UnitAnimator::Set_Enemy_Pose_For_Magic_Kick() {
    qv::GameObject* enemy = runtime().findWithTag("Enemy");
    auto* ai = enemy ? enemy->getComponent<EnemyAI>() : nullptr;
    if (!ai || ai->isDead) return;
    ai->TurnToDir(currentDirection);
    if (UnitAnimator* enemyAnimator = ai->animator.get())
        enemyAnimator->SetAnimatorTrigger("Grabed");
}

// Gives control back after the kick: root motion off, buttons on, joystick released and the player
// open to hits again. The HUD and joystick are optional, so lacking one does not stop the
// remaining steps.
void UnitAnimator::Reset_After_Magic_Kick() {
    qv::GameObject* parent = parentObject();
    if (!parent) return;
    if (auto* state = parent->getComponent<UnitState>())
        if (qv::Animator* playerAnimator = state->Player_Animator.get())
            playerAnimator->applyRootMotion = false;
    PlayerCombat* combat = playerCombat();
    if (!combat) return;
    if (IngameGui* hud = hudOf(*combat)) hud->Make_Ui_Buttons_True();
    if (UIJoystick* joystick = combat->joystick()) {
        joystick->returnToStartPos = true;
        joystick->Stop_JoyStick_During_Grab = false;
    }
    // Placed outside the optional parts, so a player without a HUD or joystick can still be hit
    // again.
    combat->Can_Get_Hit = true;
}

// Switches on no camera itself; it stops the buttons from catching touches until OFF_ScondCamera
// gives them back.
void UnitAnimator::Enable_Cameras() {
    if (PlayerCombat* combat = playerCombat()) combat->setButtonsCatchTouches(false);
}

// Switches off the second cameras of both sides and leaves the main camera as it is. The loop goes
// over pointers to the two lists, so neither is copied.
void UnitAnimator::Disable_Cameras() {
    PlayerCombat* combat = playerCombat();
    if (!combat) return;
    for (const auto* cameras : {&combat->Second_Cams_Left, &combat->SecondCams_Right})
        for (const auto& camera : *cameras)
            if (qv::GameObject* go = camera.get()) go->setActive(false);
}

// Returns to the main view, but only when SecondCamera is set. The second cameras go off before
// the main one comes on, so they are not active together.
void UnitAnimator::OFF_ScondCamera() {
    PlayerCombat* combat = playerCombat();
    if (!combat || !combat->SecondCamera) return;
    Disable_Cameras();
    if (qv::GameObject* mainCamera = combat->MainCamera.get()) mainCamera->setActive(true);
    combat->setButtonsCatchTouches(true);
}

// Puts a random slash effect on the sword marker. Nothing appears while the unit faces left.
void UnitAnimator::SpawnSlashOnSword() {
    qv::GameObject* marker = SlashPosition.get();
    if (SlashForSword.empty() || !marker || currentDirection == DIRECTION::Left) return;
    // The upper end is left out, so the pick is a valid index; the empty list was turned away
    // above.
    const int pick = runtime().random().range(0, static_cast<int>(SlashForSword.size()));
    qv::GameObject* slash =
        spawn(SlashForSword[static_cast<size_t>(pick)], marker->transform()->position());
    if (!slash) return;
    qv::Transform* t = slash->transform();
    // Parented first, so that the local values set next are relative to the marker and the slash
    // sits exactly on it and follows it.
    t->setParent(marker->transform());
    t->setLocalPosition(qv::Vec3::zero());
    t->setLocalRotation(qv::Quat::identity());
    t->setLocalScale(qv::Vec3::one());
}

// Kills by message, without going through HealthSystem: each "Enemy" facing the other way gets
// "Death" directly. This happens before the effect, so lacking a place for the thunder does not
// spare them.
void UnitAnimator::ThrowThunderPartical() {
    qv::GameObject* parent = parentObject();
    if (!parent) return;
    // Enemies facing the same way as the player are spared.
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy"))
        if (auto* ai = enemy->getComponent<EnemyAI>();
            ai && ai->currentDirection != currentDirection)
            enemy->sendMessage("Death");
    auto* combat = parent->getComponent<PlayerCombat>();
    qv::GameObject* place = combat ? combat->ThunderParticalPos.get() : nullptr;
    if (!place) return;
    qv::GameObject* thunder = spawn(ThunderPartical, place->transform()->position());
    if (!thunder) return;
    // Kept so that EndThunderPartical can find and destroy it.
    Partical = thunder;
    thunder->transform()->setParent(transform()->root());
    const float yaw = currentDirection == DIRECTION::Right ? -180.0f : 180.0f;
    thunder->transform()->setLocalRotation(qv::Quat::euler(0, yaw, 0));
}

// Ends the thunder and gives play back to the player. It works when no thunder was made, and the
// player can be hit again even without a HUD.
void UnitAnimator::EndThunderPartical() {
    if (qv::GameObject* thunder = Partical.get()) runtime().destroy(thunder);
    PlayerCombat* combat = playerCombat();
    if (!combat) return;
    combat->Can_Get_Hit = true;
    IngameGui* hud = hudOf(*combat);
    if (!hud) return;
    for (const auto& panel : {hud->Joy_stick, hud->ingame_panel})
        if (qv::GameObject* go = panel.get()) go->setActive(true);
}

// Looks one level up only and gives null for a model at the top of the hierarchy, so callers test
// it.
qv::GameObject* UnitAnimator::parentObject() const {
    qv::Transform* parent = transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Searches up the hierarchy, so it also finds a fighter more than one level above.
PlayerCombat* UnitAnimator::playerCombat() const {
    return getComponentInParent<PlayerCombat>();
}

// Passes only a position, so the rotation is left to instantiate. Callers that go on to use the
// object test it for null first.
qv::GameObject* UnitAnimator::spawn(const qv::TemplateRef& effect, qv::Vec3 position) const {
    return qv::Assets::of(runtime()).instantiate(effect.name, position);
}

// Registers fields and methods under string names. SetAnimatorBool and SetAnimatorFloat are
// overloaded and not listed.
void UnitAnimator::describe(qv::TypeBuilder<UnitAnimator>& t) {
    t.base<qv::Behaviour>();
    t.field("IsEmeny", &UnitAnimator::IsEmeny)
        .field("currentDirection", &UnitAnimator::currentDirection)
        .field("DustEffectLand", &UnitAnimator::DustEffectLand)
        .field("DustEffectJump", &UnitAnimator::DustEffectJump)
        .field("HitEffect", &UnitAnimator::HitEffect)
        .field("DefendEffect", &UnitAnimator::DefendEffect)
        .field("Health_Pickup", &UnitAnimator::Health_Pickup)
        .field("animator", &UnitAnimator::animator)
        .field("isplayer", &UnitAnimator::isplayer)
        .field("hashealthdropAfterDeath", &UnitAnimator::hashealthdropAfterDeath)
        .field("Pos_For_Running_Kick", &UnitAnimator::Pos_For_Running_Kick)
        .field("Sherll", &UnitAnimator::Sherll)
        .field("ShellSpawnPos", &UnitAnimator::ShellSpawnPos)
        .field("SlashPosition", &UnitAnimator::SlashPosition)
        .field("SlashForSword", &UnitAnimator::SlashForSword)
        .field("Partical", &UnitAnimator::Partical)
        .field("ThunderPartical", &UnitAnimator::ThunderPartical);
    // These names are what callers by string must use, such as the "Ready" sent by
    // StateMachineFunctions, so renaming one means changing its senders too.
    t.method("SetAnimatorTrigger", &UnitAnimator::SetAnimatorTrigger)
        .method("SetDirection", &UnitAnimator::SetDirection)
        .method("ShowHitEffect", &UnitAnimator::ShowHitEffect)
        .method("ShowDefendEffect", &UnitAnimator::ShowDefendEffect)
        .method("ShowDustEffectLand", &UnitAnimator::ShowDustEffectLand)
        .method("ShowDustEffectJump", &UnitAnimator::ShowDustEffectJump)
        .method("ShowHealthpick", &UnitAnimator::ShowHealthpick)
        .method("PlaySFX", &UnitAnimator::PlaySFX)
        .method("CamShake", &UnitAnimator::CamShake)
        .method("AddForce", &UnitAnimator::AddForce)
        .method("FlickerCoroutine", &UnitAnimator::FlickerCoroutine)
        .method("Offrigbody", &UnitAnimator::Offrigbody)
        .method("Onrigbody", &UnitAnimator::Onrigbody)
        .method("Check4Hit", &UnitAnimator::Check4Hit)
        .method("Ready", &UnitAnimator::Ready)
        .method("SpawnProjectile", &UnitAnimator::SpawnProjectile)
        .method("Allow_Attack", &UnitAnimator::Allow_Attack)
        .method("Set_Enemy_Pose_For_Magic_Kick", &UnitAnimator::Set_Enemy_Pose_For_Magic_Kick)
        .method("Reset_After_Magic_Kick", &UnitAnimator::Reset_After_Magic_Kick)
        .method("Enable_Cameras", &UnitAnimator::Enable_Cameras)
        .method("Disable_Cameras", &UnitAnimator::Disable_Cameras)
        .method("OFF_ScondCamera", &UnitAnimator::OFF_ScondCamera)
        .method("SpawnSlashOnSword", &UnitAnimator::SpawnSlashOnSword)
        .method("ThrowThunderPartical", &UnitAnimator::ThrowThunderPartical)
        .method("EndThunderPartical", &UnitAnimator::EndThunderPartical)
        .method("HideShoulder_BaseBallBat", &UnitAnimator::HideShoulder_BaseBallBat)
        .method("ShowShoulder_BaseBallBat", &UnitAnimator::ShowShoulder_BaseBallBat);
}

}  // namespace game

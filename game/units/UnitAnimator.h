#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "game/model/DIRECTION.h"

namespace game {

class EnemyAI;
class PlayerCombat;

// The wrapper on a unit's model: every animator parameter the game sets goes through it, and
// the model's clips fire their animation events at it. Each event turns into a call on the
// unit's behaviour component in the parent object or into an effect in the world.
class UnitAnimator : public qv::Behaviour {
  public:
    bool IsEmeny = false;
    DIRECTION currentDirection = DIRECTION::Right;
    qv::TemplateRef DustEffectLand;
    qv::TemplateRef DustEffectJump;
    qv::TemplateRef HitEffect;
    qv::TemplateRef DefendEffect;
    qv::TemplateRef Health_Pickup;
    qv::Ref<qv::Animator> animator;
    bool isplayer = false;
    bool hashealthdropAfterDeath = false;
    qv::Ref<qv::GameObject> Pos_For_Running_Kick;
    qv::TemplateRef Sherll;
    qv::Ref<qv::GameObject> ShellSpawnPos;
    qv::Ref<qv::GameObject> SlashPosition;
    std::vector<qv::TemplateRef> SlashForSword;
    qv::Ref<qv::GameObject> Partical;
    qv::TemplateRef ThunderPartical;

    void awake() override;

    // Animator parameters by name.
    void SetAnimatorTrigger(const std::string& triggerName);
    void SetAnimatorBool(const std::string& name, bool state);
    void SetAnimatorFloat(const std::string& name, float value);
    // The parameters the units write every frame, by id (names resolved on first use).
    struct Parameters {
        qv::AnimatorParameterId movementSpeed, isGrounded, falling, run, defend, jumpInProgress,
            jumpKickActive;
    };
    const Parameters& parameters();
    void SetAnimatorBool(qv::AnimatorParameterId id, bool state);
    void SetAnimatorFloat(qv::AnimatorParameterId id, float value);
    void SetDirection(DIRECTION dir);

    // Effects and physics.
    void ShowHitEffect();
    void ShowDefendEffect();
    void ShowDustEffectLand();
    void ShowDustEffectJump();
    // A dying enemy's health drop: one chance in three, and never a second one in the level.
    void ShowHealthpick();
    void PlaySFX(const std::string& sfxName);
    void CamShake(float intensity);
    // Starts the short slide of the unit's body along its facing.
    void AddForce(float force);
    // Makes the model flicker faster and faster, then removes the unit; the caller starts it.
    qv::Routine FlickerCoroutine(float delayBeforeStart);
    // An enemy's ragdoll off (animated) and on (limp); nothing on other units.
    void Offrigbody();
    void Onrigbody();

    // Animation-event receivers.
    void Check4Hit();
    void Ready();
    // The string argument of the clip's event is not used.
    void SpawnProjectile(const std::string& name);
    void Allow_Attack();
    void Set_Enemy_Pose_For_Magic_Kick();
    void Reset_After_Magic_Kick();
    void Enable_Cameras();
    void Disable_Cameras();
    void OFF_ScondCamera();
    void SpawnSlashOnSword();
    void ThrowThunderPartical();
    void EndThunderPartical();
    void HideShoulder_BaseBallBat() {}
    void ShowShoulder_BaseBallBat() {}

    static void describe(qv::TypeBuilder<UnitAnimator>& t);

  private:
    Parameters parameters_;
    bool parametersResolved_ = false;

  private:
    qv::Routine pushRoutine(float force);
    qv::GameObject* parentObject() const;
    // The player's combat component on the model's parents; null on enemy models.
    PlayerCombat* playerCombat() const;
    // A copy of the template at `position`, unrotated; null when the template is missing.
    qv::GameObject* spawn(const qv::TemplateRef& effect, qv::Vec3 position) const;
    // SpawnProjectile for the player's held weapon, and for an enemy's carried one.
    void playerProjectile(PlayerCombat& combat);
    void enemyProjectile(EnemyAI& ai);
    // A spent gun shell thrown out along the shell marker's right axis, gone after 3 s.
    void ejectShell();
};

}  // namespace game

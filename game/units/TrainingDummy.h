#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/model/DamageObject.h"
#include "game/model/IDamagable.h"

namespace game {

class HealthSystem;

// A practice target: blows cost it health, and its model tips away from the attacker and
// rights itself. When its health runs out it falls over, and gets up again healed after
// reviveTime (never when that is 0).
class TrainingDummy : public qv::Behaviour, public IDamagable<DamageObjectRef> {
  public:
    qv::Ref<qv::Transform> model;
    float swayAngle = 15;       // degrees a blow tips the model
    float knockDownAngle = 60;  // degrees a knock-down blow tips it
    float swayTime = 0.4f;      // seconds to stand straight again
    float fallenAngle = 85;     // how far it lies over once out of health
    float reviveTime = 3;
    qv::TemplateRef HitEffect;
    qv::Ref<HealthSystem> health;
    int hitCount = 0;  // blows taken, for the practice read-out
    bool isDead = false;

    void start() override;
    void Hit(DamageObjectRef d) override;
    // Sent by the health system at 0; later ones change nothing.
    void Death();
    void Revive();

    static void describe(qv::TypeBuilder<TrainingDummy>& t);

  private:
    // Tips the model by `angle` degrees toward `side` (+1: toward +x), easing back over
    // swayTime when `recover` is set.
    qv::Routine sway(float side, float angle, bool recover);
    void tilt(float side, float angle);

    qv::RoutineHandle swaying_;
    float fallSide_ = 1;
    qv::Quat restRotation_;  // the model's authored turn, kept under the tilt
};

}  // namespace game

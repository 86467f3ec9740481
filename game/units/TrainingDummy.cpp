/*
 * Turns blows into lost health, a sound, an effect and a tilt of the model. Hit passes the damage
 * to the HealthSystem, whose "Death" message can reach Death() before Hit goes on, so isDead is
 * tested again afterwards. Death lays the model over and books Revive, which heals it and eases it
 * upright. Before a new sway starts, the one held in swaying_ is stopped, so two never turn the
 * model at once.
 */
#include "game/units/TrainingDummy.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "game/model/GlobalAudioPlayer.h"
#include "game/units/HealthSystem.h"

namespace game {

void TrainingDummy::start() {
    if (!health) health = getComponent<HealthSystem>();
    // Read before the first tilt. Tilts are measured from this turn, so repeated blows do not add
    // up.
    if (qv::Transform* m = model.get()) restRotation_ = m->localRotation();
}

// A null blow, or one on a fallen dummy, is ignored and not counted.
void TrainingDummy::Hit(DamageObjectRef d) {
    if (!d || isDead) return;
    ++hitCount;
    const qv::Vec3 position = transform()->position();
    // Away from the attacker; a blow with no known attacker pushes toward +x.
    const qv::GameObject* attacker = d->inflictor.get();
    // Set before the damage is dealt, because Death() reads it. An attacker at x = 5 and a dummy
    // at x = 3 give -1, a fall toward -x.
    fallSide_ = attacker && attacker->transform()->position().x > position.x ? -1.0f : 1.0f;
    if (HealthSystem* h = health.get()) h->SubstractHealth(d->damage);
    GlobalAudioPlayer::PlaySFXAtPosition(d->hitSFX, position + qv::Vec3{0, 1, 0});
    qv::Assets::of(runtime()).instantiate(HitEffect.name, position + qv::Vec3{0, 1.6f, 0});
    // The last blow's Death has already laid the dummy down.
    if (isDead) return;
    stopCoroutine(swaying_);
    swaying_ = startCoroutine(sway(fallSide_, d->knockDown ? knockDownAngle : swayAngle, true));
}

void TrainingDummy::Death() {
    if (isDead) return;
    isDead = true;
    stopCoroutine(swaying_);
    swaying_ = startCoroutine(sway(fallSide_, fallenAngle, false));
    if (reviveTime > 0) invoke("Revive", reviveTime);
}

void TrainingDummy::Revive() {
    if (!isDead) return;
    isDead = false;
    // Adding MaxHp fills the health from any value, since AddHealth stops at MaxHp.
    if (HealthSystem* h = health.get()) h->AddHealth(h->MaxHp);
    stopCoroutine(swaying_);
    swaying_ = startCoroutine(sway(fallSide_, fallenAngle, true));
}

// Side 1 and angle 15 make a z turn of -15, a lean toward +x.
void TrainingDummy::tilt(float side, float angle) {
    // Turning about +z by a positive angle tips the top toward -x.
    if (qv::Transform* m = model.get())
        m->setLocalRotation(qv::Quat::euler(0, 0, -side * angle) * restRotation_);
}

// With swayTime 0.4 and angle 15, the lean after 0.1 s is 15 * (1 - 0.25) = 11.25 degrees.
qv::Routine TrainingDummy::sway(float side, float angle, bool recover) {
    tilt(side, angle);
    if (!recover) co_return;
    for (float t = 0; t < swayTime;) {
        co_await qv::nextFrame();
        t += runtime().time().deltaTime;
        tilt(side, angle * (1 - qv::mathf::clamp01(t / swayTime)));
    }
    // With a swayTime of 0 the loop never runs, and this line alone rights the model.
    tilt(side, 0);
}

void TrainingDummy::describe(qv::TypeBuilder<TrainingDummy>& t) {
    t.base<qv::Behaviour>();
    t.field("model", &TrainingDummy::model)
        .field("swayAngle", &TrainingDummy::swayAngle)
        .field("knockDownAngle", &TrainingDummy::knockDownAngle)
        .field("swayTime", &TrainingDummy::swayTime)
        .field("fallenAngle", &TrainingDummy::fallenAngle)
        .field("reviveTime", &TrainingDummy::reviveTime)
        .field("HitEffect", &TrainingDummy::HitEffect)
        .field("health", &TrainingDummy::health)
        .field("hitCount", &TrainingDummy::hitCount)
        .field("isDead", &TrainingDummy::isDead);
    t.method("Death", &TrainingDummy::Death).method("Revive", &TrainingDummy::Revive);
}

}  // namespace game

/*
 * Drives a timed effect: awake and start set it going, and update counts Duration down each frame
 * until it calls Stop. The starting phase has to be over before the countdown can end the effect,
 * so a Duration shorter than StartTime does not cut it short. Stop sets Stopping, which both
 * update and Stop check, so the enemies are hit and the removal is scheduled once.
 */
#include "game/level/FireBaseScript.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_effect.h"
#include "game/units/HealthSystem.h"

namespace game {

void FireBaseScript::awake() {
    Starting = true;
    // Pieces of one effect never knock each other about.
    const int fire = qv::LayerTable::nameToLayer("FireLayer");
    if (fire >= 0) qv::PhysicsWorld::of(runtime()).ignoreLayerCollision(fire, fire);
}

void FireBaseScript::start() {
    if (auto* sound = getComponent<qv::AudioSource>()) sound->play();
    // Both have to be above 0; with either left at its default of 0 no body is pushed.
    if (ForceAmount > 0 && ForceRadius > 0) pushBodies();
    for (qv::ParticleEffect* particles :
         gameObject()->getComponentsInChildren<qv::ParticleEffect>())
        particles->play();
}

void FireBaseScript::pushBodies() {
    const qv::Vec3 centre = transform()->position();
    // Colliders without a rigidbody are passed over, since there is nothing to push.
    for (qv::Collider* collider :
         qv::PhysicsWorld::of(runtime()).overlapSphere(centre, ForceRadius))
        if (qv::Rigidbody* body = collider->attachedRigidbody())
            body->addExplosionForce(ForceAmount, centre, ForceRadius);
}

void FireBaseScript::update() {
    const float dt = runtime().time().deltaTime;
    // Runs during the starting phase too. With StartTime 1 and Duration 2 the stop comes after
    // about 2 seconds; with StartTime 3 it comes on the frame after the one that ends the starting
    // phase.
    Duration -= dt;
    if (Starting) {
        startedFor_ += dt;
        if (startedFor_ >= StartTime) Starting = false;
    } else if (!Stopping && Duration <= 0) {
        Stop();
    }
}

void FireBaseScript::Stop() {
    if (Stopping) return;
    Stopping = true;
    for (qv::ParticleEffect* particles :
         gameObject()->getComponentsInChildren<qv::ParticleEffect>())
        particles->stop();
    killEveryEnemy();
    startCoroutine(removeLater());
}

void FireBaseScript::killEveryEnemy() {
    // The blow is never smaller than the health left: an enemy with 250 takes 600000, one with
    // 700000 takes 700000.
    for (qv::GameObject* enemy : runtime().findGameObjectsWithTag("Enemy"))
        if (auto* health = enemy->getComponent<HealthSystem>())
            health->SubstractHealth(std::max(kKillDamage, health->CurrentHp));
}

qv::Routine FireBaseScript::removeLater() {
    co_await qv::waitSeconds(StopTime + 2);
    runtime().destroy(gameObject());
}

void FireBaseScript::describe(qv::TypeBuilder<FireBaseScript>& t) {
    t.base<qv::Behaviour>();
    t.field("StartTime", &FireBaseScript::StartTime)
        .field("StopTime", &FireBaseScript::StopTime)
        .field("Duration", &FireBaseScript::Duration)
        .field("ForceAmount", &FireBaseScript::ForceAmount)
        .field("ForceRadius", &FireBaseScript::ForceRadius)
        .field("IsProjectile", &FireBaseScript::IsProjectile)
        .field("Starting", &FireBaseScript::Starting)
        .field("Stopping", &FireBaseScript::Stopping);
    t.method("Stop", &FireBaseScript::Stop);
}

}  // namespace game

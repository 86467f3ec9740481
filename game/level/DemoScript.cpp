/*
 * Spawns one copy of the effect template per StartCurrent call, then positions it by its kind.
 * BeginEffect creates it at the origin, records it and checks its particle systems for looping;
 * place then chooses the final position. The recorded references point to the latest copy only,
 * and earlier copies are not removed here.
 */
#include "game/level/DemoScript.h"

#include "engine/content/assets.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "game/level/FireBaseScript.h"

namespace game {

void DemoScript::StartCurrent() {
    BeginEffect();
}

void DemoScript::BeginEffect() {
    qv::GameObject* effect =
        qv::Assets::of(runtime()).instantiate(Fire_Prefab.name, qv::Vec3::zero());
    if (!effect) return;
    currentPrefabObject = qv::Ref<qv::GameObject>(effect);
    // May be null; place then treats the effect as no projectile.
    FireBaseScript* runner = effect->getComponent<FireBaseScript>();
    currentPrefabScript = qv::Ref<FireBaseScript>(runner);
    bool loops = false;
    // One looping system among the children is enough to count the whole effect as looping.
    for (const qv::ParticleEffect* particles :
         effect->getComponentsInChildren<qv::ParticleEffect>())
        loops = loops || particles->loop;
    place(*effect, runner, loops);
}

void DemoScript::place(qv::GameObject& effect, const FireBaseScript* runner, bool loops) const {
    qv::Transform* at = effect.transform();
    const qv::Transform* own = transform();
    // Looping is tested first, so a looping projectile is also placed here.
    if (loops) {
        qv::Vec3 ahead = own->forward();
        // Flattened and then normalized, so the distance stays 5 units however far the spawner is
        // tilted.
        ahead.y = 0;
        at->setPosition(own->position() + ahead.normalized() * kStrikeOffset);
        at->setRotation(own->rotation());
    } else if (runner && runner->IsProjectile) {
        // One unit forward, right and up along the spawner's own axes.
        at->setPosition(own->position() + own->forward() + own->right() + own->up());
        at->setRotation(own->rotation());
    } else {
        // A player at (12, 0, 3) gives (7, 0, 3), whichever way the player faces. With no player
        // the main camera's position serves, and with neither the origin.
        qv::Vec3 centre;
        if (const qv::GameObject* player = runtime().findWithTag("Player"))
            centre = player->transform()->position() - qv::Vec3{kStrikeOffset, 0, 0};
        else if (const qv::Camera* camera = qv::Camera::main())
            centre = camera->transform()->position();
        at->setPosition(centre);
        at->setRotation(qv::Quat::identity());
    }
}

void DemoScript::describe(qv::TypeBuilder<DemoScript>& t) {
    t.base<qv::Behaviour>();
    t.field("Fire_Prefab", &DemoScript::Fire_Prefab)
        .field("currentPrefabObject", &DemoScript::currentPrefabObject)
        .field("currentPrefabScript", &DemoScript::currentPrefabScript)
        .field("cam_particles", &DemoScript::cam_particles)
        .field("currentPrefabIndex", &DemoScript::currentPrefabIndex)
        .field("originalRotation", &DemoScript::originalRotation);
    t.method("StartCurrent", &DemoScript::StartCurrent);
}

}  // namespace game

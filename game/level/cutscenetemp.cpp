/*
 * Plays the end of a cut-scene actor's run from physics callbacks. Entering the "LastWall" trigger
 * gives the actor a Rigidbody so that it can fall, and hitting "lastground" sets the animator's
 * "last" trigger and starts the routine that activates Fader. awake keeps the audio source for
 * PlayJumpSound.
 */
#include "game/level/cutscenetemp.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace game {

void cutscenetemp::awake() {
    source = qv::Ref<qv::AudioSource>(getComponent<qv::AudioSource>());
}

void cutscenetemp::PlayJumpSound() {
    if (qv::AudioSource* s = source.get()) s->playOneShot(jumpsound);
}

void cutscenetemp::onTriggerEnter(qv::Collider& other) {
    // The Rigidbody test stops a second wall contact from adding another body.
    if (!other.gameObject()->compareTag("LastWall") || getComponent<qv::Rigidbody>()) return;
    auto* body = gameObject()->addComponent<qv::Rigidbody>();
    // Without frozen rotation, physics could tip the actor over as it falls and lands.
    body->constraints = qv::RigidbodyConstraints::FreezeRotation;
}

void cutscenetemp::onCollisionEnter(const qv::Collision& collision) {
    // The collider is held by reference and may be gone, so it is tested before its tag is read.
    const qv::Collider* met = collision.collider.get();
    if (!met || !met->gameObject()->compareTag("lastground")) return;
    if (auto* animator = getComponent<qv::Animator>()) animator->setTrigger("last");
    startCoroutine(faderNextFrame());
}

qv::Routine cutscenetemp::faderNextFrame() {
    co_await qv::waitRealSeconds(0);
    if (qv::GameObject* fader = Fader.get()) fader->setActive(true);
}

void cutscenetemp::describe(qv::TypeBuilder<cutscenetemp>& t) {
    t.base<qv::Behaviour>();
    t.field("Fader", &cutscenetemp::Fader)
        .field("jumpsound", &cutscenetemp::jumpsound)
        .field("source", &cutscenetemp::source);
    t.method("PlayJumpSound", &cutscenetemp::PlayJumpSound);
}

}  // namespace game

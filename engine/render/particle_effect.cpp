/*
 * Keeps a particle effect's play state and clock in game time. Enabling may start it, each update
 * while playing advances the clock, and stop() or the end of a run that does not loop resets it.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"

namespace qv {

void ParticleEffect::describe(TypeBuilder<ParticleEffect>& t) {
    t.base<Behaviour>();
    t.field("kind", &ParticleEffect::kind)
        .field("color", &ParticleEffect::color)
        .field("count", &ParticleEffect::count)
        .field("duration", &ParticleEffect::duration)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("size", &ParticleEffect::size)
        .field("speed", &ParticleEffect::speed)
        .field("loop", &ParticleEffect::loop)
        .field("playOnAwake", &ParticleEffect::playOnAwake);
}

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::update() {
    if (!playing_) return;
    time_ += runtime().time().deltaTime;
    if (loop) {
        // A duration of zero or less would make the subtraction endless, so the clock just runs
        // on. With duration 1, a time of 2.25 wraps to 0.25.
        if (duration > 0)
            while (time_ >= duration)
                time_ -= duration;
    } else if (time_ >= duration + lifetime) {
        // The extra lifetime lets the last particles die: with the defaults a run ends at 1.5
        // seconds.
        stop();
    }
}

}  // namespace qv

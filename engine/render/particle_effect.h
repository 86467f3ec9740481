#pragma once
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace qv {

enum class ParticleKind { Sparks, Dust, Flash, Smoke };

// A burst or stream of particles as data: the front end draws `count` particles emitted over
// `duration`, each living `lifetime` seconds, flying `speed` units a second, `size` wide.
// The engine keeps the play state in game time.
class ParticleEffect : public Behaviour {
  public:
    ParticleKind kind = ParticleKind::Sparks;
    Color color = Color::white();
    int count = 20;
    float duration = 1;
    float lifetime = 0.5f;
    float size = 0.1f;
    float speed = 2;
    bool loop = false;
    bool playOnAwake = true;  // plays whenever it becomes active and enabled

    // Starts from the beginning.
    void play();
    // Ends at once: no more particles, none left to draw.
    void stop();
    // From play() until stop(), or until the last particle of a run that does not loop died.
    bool isPlaying() const { return playing_; }
    // Still emitting new particles.
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    // Game seconds since play(); a looping effect counts from its current pass.
    float time() const { return time_; }

    void onEnable() override;
    void update() override;
    static void describe(TypeBuilder<ParticleEffect>& t);

  private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace qv

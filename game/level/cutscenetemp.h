#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace qv {
class AudioSource;
}  // namespace qv

namespace game {

// The simpler cut-scene actor: it starts to fall when it passes the last wall, and switches
// the hand-over fader on when it lands on the last ground.
class cutscenetemp : public qv::Behaviour {
  public:
    qv::Ref<qv::GameObject> Fader;
    qv::AudioClipRef jumpsound;
    qv::Ref<qv::AudioSource> source;

    void awake() override;
    void onTriggerEnter(qv::Collider& other) override;
    void onCollisionEnter(const qv::Collision& collision) override;

    // Animation event of the actor's jump.
    void PlayJumpSound();

    static void describe(qv::TypeBuilder<cutscenetemp>& t);

  private:
    qv::Routine faderNextFrame();
};

}  // namespace game

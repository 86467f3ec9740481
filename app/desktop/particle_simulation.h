#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "app/desktop/draw_list.h"
#include "engine/core/object.h"
#include "engine/render/particle_effect.h"

namespace app {

// The particles of an effect at its current time, worked out from the effect's settings
// alone (each particle's direction comes from `seed` and its number), so drawing needs no
// state of its own and a paused game shows still particles.
// Each effect's seed: a number given in the order effects are first drawn, so the same run
// draws the same particles every time.
class ParticleSeeds {
  public:
    uint32_t of(qv::ParticleEffect& effect);

  private:
    struct Known {
        qv::Ref<qv::ParticleEffect> effect;
        uint32_t seed = 0;
    };
    std::map<const qv::ParticleEffect*, Known> known_;
    uint32_t next_ = 1;
};

void addParticles(const qv::ParticleEffect& effect, uint32_t seed, std::vector<Billboard>& out);

}  // namespace app

#pragma once
#include <cstdint>
#include <vector>

#include "app/desktop/draw_list.h"
#include "engine/render/particle_effect.h"

namespace app {

// The particles of an effect at its current time, worked out from the effect's settings
// alone (each particle's direction comes from `seed` and its number), so drawing needs no
// state of its own and a paused game shows still particles.
void addParticles(const qv::ParticleEffect& effect, uint32_t seed, std::vector<Billboard>& out);

}  // namespace app

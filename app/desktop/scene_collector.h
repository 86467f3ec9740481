#pragma once
#include "app/desktop/draw_list.h"
#include "app/desktop/particle_simulation.h"

namespace qv {
class Runtime;
}

namespace app {

// Reads what the scene shows this frame: each enabled camera's view (meshes, figures posed
// by their animators, blob shadows, lines, particles, sky and light) and the widgets of every
// root canvas in drawing order, plus the ad placeholders. Sizes are the window's pixels;
// `seeds` keeps each particle effect's seed from one frame to the next.
Frame collectFrame(qv::Runtime& rt, int width, int height, ParticleSeeds& seeds);

// The close control of a full-screen ad placeholder, in pixels from the top left.
qv::Rect adCloseRect(int width, int height);

}  // namespace app

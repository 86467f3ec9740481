#pragma once
#include "app/desktop/draw_list.h"
#include "app/desktop/particle_simulation.h"

namespace qv {
class GameObject;
class Runtime;
}  // namespace qv

namespace app {

// Reads what the scene shows this frame: each enabled camera's view (meshes, figures posed
// by their animators, blob shadows, lines, particles, sky and light) and the widgets of every
// root canvas in drawing order, plus the ad placeholders. Sizes are the window's pixels;
// `seeds` keeps each particle effect's seed from one frame to the next. A ring marks the
// selected button while it is `chosen`, the one keys stepped to (not merely the last clicked).
Frame collectFrame(qv::Runtime& rt, int width, int height, ParticleSeeds& seeds,
                   const qv::GameObject* chosen = nullptr);

// The close control of a full-screen ad placeholder, in pixels from the top left.
qv::Rect adCloseRect(int width, int height);

}  // namespace app

#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace qv {

// On a camera: the sky it clears to, a material in the "Sky" style, in place of the scene's
// (RenderSettings) sky.
class Skybox : public Behaviour {
  public:
    MaterialRef material;

    static void describe(TypeBuilder<Skybox>& t);
};

}  // namespace qv

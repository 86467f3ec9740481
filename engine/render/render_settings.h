#pragma once
#include "engine/core/reflection.h"

namespace qv {

// Scene-wide drawing settings: the sky drawn behind cameras that clear to the sky, a material
// in the "Sky" style (none: those cameras clear to their background colour).
// Class-wide, so every fresh runtime starts without a sky.
class RenderSettings {
  public:
    static MaterialRef skybox();
    static void setSkybox(MaterialRef material);
};

}  // namespace qv

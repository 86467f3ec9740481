#pragma once

namespace qv {

// Registers the cameras, renderers, lights, particle effects and the material record
// (idempotent).
void registerRenderTypes();

}  // namespace qv

#pragma once

namespace qv {

// Registers the animation records, enums and the Animator component (idempotent).
void registerAnimTypes();

}  // namespace qv

#pragma once

namespace qv {
// Describes the audio components to the type registry (idempotent).
void registerAudioTypes();
}  // namespace qv

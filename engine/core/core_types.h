#pragma once

namespace qv {
// Describes the core's own components to the type registry (idempotent).
void registerCoreTypes();
}  // namespace qv

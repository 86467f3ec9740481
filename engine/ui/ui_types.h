#pragma once

namespace qv {
// Describes the UI components, records and enums to the type registry (idempotent).
void registerUiTypes();
}  // namespace qv

#pragma once

namespace qv {
// Describes the UI components, records and enums to the type registry and adds the UI's
// headless script steps (idempotent).
void registerUiTypes();
}  // namespace qv

#pragma once

namespace game {
// Describes every game component, record and enumeration to the type registry.
void registerGameTypes();
}  // namespace game

#pragma once

namespace game {
// The shared unit vocabulary: enumerations and the attack record.
void registerModelTypes();
}  // namespace game

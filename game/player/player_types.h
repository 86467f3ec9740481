#pragma once

namespace game {
// The player's input, movement and combat components and their records.
void registerPlayerTypes();
}  // namespace game

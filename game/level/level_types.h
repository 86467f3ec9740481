#pragma once

namespace game {
// Level play: start and outcome, HUD, powers, cameras, coins (idempotent).
void registerLevelTypes();
}  // namespace game

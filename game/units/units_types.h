#pragma once

namespace game {
// Units: health, the unit animator, enemies and waves (idempotent).
void registerUnitsTypes();
}  // namespace game

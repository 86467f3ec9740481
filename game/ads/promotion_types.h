#pragma once

namespace game {
// The cross-promotion feed and its displays.
void registerPromotionTypes();
}  // namespace game

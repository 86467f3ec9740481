#pragma once

namespace game {

// The boot scene, the main menu and its panels.
void registerMenusTypes();

}  // namespace game

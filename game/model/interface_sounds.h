#pragma once

namespace game {

// Menu and HUD buttons ask the main camera's interface-sound player for their click by
// message, so a scene without one simply stays quiet.
void playClick();
// The sound of a locked item.
void playLockedClick();

}  // namespace game

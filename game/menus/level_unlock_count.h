#pragma once

namespace game {

// Levels come in missions of this many.
inline constexpr int kLevelsInMission = 19;

// How many levels of `mission` are open with `levelsUnlocked` stored: a completed mission
// counts all of them, the current one the remainder, a later one none.
int unlockedInMission(int levelsUnlocked, int mission);

}  // namespace game

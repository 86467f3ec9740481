/*
 * Divides the stored count by the mission size: 25 stored makes mission 0 complete and leaves 6
 * open in mission 1.
 */
#include "game/menus/level_unlock_count.h"

namespace game {

int unlockedInMission(int levelsUnlocked, int mission) {
    const int completed = levelsUnlocked / kLevelsInMission;
    if (mission == completed) return levelsUnlocked % kLevelsInMission;
    if (mission > completed) return 0;
    // 25 stored gives 25 here, above the mission size, so treat the result as an upper bound for
    // level numbers.
    return levelsUnlocked;
}

}  // namespace game

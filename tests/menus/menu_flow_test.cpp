// The bot plays the whole game from the boot screen through taps: language, PLAY, level 1,
// the fight, NEXT, and back on level selection.
#include <string>

#include "app/headless/menu_bot.h"
#include "engine/services/data_folder.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

constexpr int kTenMinutes = 36000;

TEST_F(MenusTest, TheBotPlaysFromBootToLevelSelectionAndTheWinIsStored) {
    // The level bot does not win every fight; the flow around it must hold on every seed.
    int wins = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        qv::setDataFolder(dir / ("seed" + std::to_string(seed)));
        start("boot", seed);
        app::MenuBot bot(*rt);
        for (int n = 0; n < kTenMinutes && !bot.finished(); ++n) {
            bot.act();
            rt->tick(kFrame);
        }
        ASSERT_TRUE(bot.finished()) << bot.summary();
        EXPECT_EQ(scene(), "main_menu");
        EXPECT_EQ(prefs().getInt("language_selected"), 1);
        const bool won = bot.summary().rfind("bot: won", 0) == 0;
        if (!won) {
            EXPECT_NE(bot.summary().find("; ended on the main menu"), std::string::npos);
            EXPECT_EQ(prefs().getInt("levels_unlocked"), 1);
            continue;
        }
        ++wins;
        EXPECT_NE(bot.summary().find("; ended on level selection"), std::string::npos);
        EXPECT_EQ(prefs().getInt("levels_unlocked"), 2);
        // 10 seeded at boot, 250 for the first clear of level 1, and what was picked up.
        EXPECT_GE(prefs().getInt("total_coins"), 10 + 250);
        EXPECT_EQ(prefs().getInt("current_rank"), 1);
        EXPECT_EQ(prefs().getInt("rank_value"), 4);
        EXPECT_FLOAT_EQ(prefs().getFloat("percentage"), 0.5f);
    }
    EXPECT_GE(wins, 1);
}

}  // namespace
}  // namespace menustest

// The bot plays the whole game from the boot screen through taps: language, PLAY, level 1,
// the fight, NEXT, and back on level selection.
#include <string>

#include <filesystem>

#include "app/headless/menu_bot.h"
#include "engine/services/data_folder.h"
#include "engine/services/prefs.h"
#include "game/units/HealthSystem.h"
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

namespace menustest {
namespace {

// The bot buys the second fighter and a medic pack with exactly the coins they cost, plays
// level 1 with that fighter and uses the kit once hurt; the stored counts add up exactly.
TEST_F(MenusTest, TheBotBuysAFighterAndAMedicPackAndPlaysWithThem) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::filesystem::path data = dir / ("shop" + std::to_string(seed));
        qv::setDataFolder(data);
        constexpr int kFighterAndPack = 400 + 100;
        {
            qv::Prefs before(data / "prefs.sqlite");
            before.setInt("total_coins", kFighterAndPack);
        }
        start("boot", seed);
        app::MenuBot bot(*rt, {.fighter = 2, .medicPack = true});
        bool hurt = false;
        for (int n = 0; n < kTenMinutes && !bot.finished(); ++n) {
            bot.act();
            rt->tick(kFrame);
            if (hurt || scene() != "1" || rt->time().timeScale == 0) continue;
            // A hard hit early on, so the kit has a reason to be used.
            if (qv::GameObject* player = rt->findWithTag("Player")) {
                auto* health = player->getComponent<game::HealthSystem>();
                health->SubstractHealth(health->MaxHp * 3 / 4);
                hurt = true;
                EXPECT_EQ(player->name.rfind("Mara", 0), 0u) << player->name;
            }
        }
        ASSERT_TRUE(bot.finished()) << bot.summary();
        EXPECT_EQ(prefs().getInt("characters_unlocked_2"), 1);
        EXPECT_EQ(prefs().getInt("character_sel_1"), 2);
        EXPECT_EQ(prefs().getInt("Player_Medic"), 0) << "the kit was bought and used";
        const bool won = bot.summary().rfind("bot: won", 0) == 0;
        if (won) {
            // Everything went on the fighter and the pack; what is left is the level's pay.
            const std::string s = bot.summary();
            const size_t at = s.find(" coins");
            const size_t from = s.rfind(' ', at - 1) + 1;
            EXPECT_EQ(prefs().getInt("total_coins"), std::stoi(s.substr(from, at - from))) << s;
        } else {
            EXPECT_EQ(prefs().getInt("total_coins"), 0);
        }
    }
}

}  // namespace
}  // namespace menustest

/*
 * Plays level endings against a HUD and reads the result from the preferences and the HUD's texts.
 * The tests set time, kills and unlocked levels, then end the level through game_ended or
 * calculate_scores, which work out coins, unlocks and rank points. A separate coroutine,
 * check_for_rank, later turns the points into a rank, so tests that need it run frames first.
 * Further tests cover the time scale during pauses, the timer, the atomic storing of a win and the
 * limit on coin totals. Preferences set after SetUp reach the HUD through another call to start().
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <set>

#include "game/level/CamSlowMotionDelay.h"
#include "game/level/GameManager.h"
#include "game/level/IngameGui.h"
#include "game/level/time_controller.h"
#include "game/model/game_data.h"
#include "tests/game/level_fixture.h"

using namespace game;
using leveltest::LevelTest;

class ScoringTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        buildHud();
        rt.tick();
    }
    // Ends the level after `seconds` of play with `kills`; the opening result panel starts
    // the rank routine.
    void endLevel(bool won, float seconds, int kills) {
        hud->time_remain = seconds;
        GameManager::total_enemies_killed = kills;
        hud->game_ended(won);
        // Thirty frames are half a second, enough for the rank routine to finish its wait.
        for (int i = 0; i < 30; ++i)
            rt.tick();
    }
};

TEST_F(ScoringTest, AFirstWinOfLevelOneUnlocksLevelTwoAndPaysTheFirstClear) {
    prefs().setInt("total_coins", 10);
    hud->start();
    hud->Updates_ingame_coins(7);
    hud->Updates_ingame_coins(7);
    EXPECT_EQ(prefs().getInt("total_coins"), 24) << "picked coins are stored at once";
    EXPECT_EQ(hud->ingame_collect_coins->text, "24");

    endLevel(true, 80, 7);
    EXPECT_EQ(prefs().getInt("levels_unlocked"), 2);
    // The total is 10 stored coins, two pickups of 7 and the first-clear pay of 250, which makes
    // 274.
    EXPECT_EQ(prefs().getInt("total_coins"), 10 + 14 + 250);
    // The points are 2 x unlocked + 2, counted with the one level unlocked before the win.
    // Counting after the unlock would give 6.
    EXPECT_EQ(prefs().getInt("rank_value"), 4);
    EXPECT_FLOAT_EQ(prefs().getFloat("percentage"), 0.5f) << "the rank routine has run";
    EXPECT_EQ(prefs().getInt("first_time"), 1);
    EXPECT_EQ(hud->game_end_total_coins->text, "250");
    EXPECT_EQ(hud->game_end_total_time->text, "01:20");
    EXPECT_EQ(hud->game_end_enemies_killed->text, "7");
    EXPECT_TRUE(won());
    EXPECT_FALSE(hud->ingame_panel->activeSelf());
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
}

TEST_F(ScoringTest, FirstClearsPayByTheLevelAndLevelNineAddsPowerStrikes) {
    struct Case {
        int level;
        int coins;
        int powerStrikes;
    };
    // A level counts as a first clear when it equals levels_unlocked. The pay is 100 + 150 x
    // level, so level 9 gives 1450. The same HUD serves all rows, so the stored values and
    // level_coins are reset for each.
    for (const Case c : {Case{1, 250, 0}, Case{9, 1450, 3}, Case{10, 1600, 0}}) {
        prefs().setInt("levels_unlocked", c.level);
        prefs().setInt("total_coins", 0);
        prefs().setInt("Intant_Power_Kill", 0);
        game_data::Instance().level_no = c.level;
        hud->start();
        hud->level_coins = 0;
        hud->time_remain = 60;
        hud->game_ended(true);
        EXPECT_EQ(hud->level_coins, c.coins) << "level " << c.level;
        EXPECT_EQ(prefs().getInt("total_coins"), c.coins) << "level " << c.level;
        EXPECT_EQ(prefs().getInt("levels_unlocked"), c.level + 1) << "level " << c.level;
        EXPECT_EQ(prefs().getInt("Intant_Power_Kill"), c.powerStrikes) << "level " << c.level;
    }
}

TEST_F(ScoringTest, AReplayPaysOneHundredAndThreeToOneHundredAndFiftyFive) {
    prefs().setInt("levels_unlocked", 4);
    game_data::Instance().level_no = 2;
    hud->start();
    std::set<int> bases;
    // The base is drawn from 100 to 149, so 600 seeds are ample to meet both ends of the 50
    // values. Odd and even seeds alternate between the two paces, which makes 103 the lowest total
    // possible and 155 the highest.
    for (uint32_t seed = 1; seed <= 600; ++seed) {
        rt.random().setSeed(seed);
        hud->level_coins = 0;
        GameManager::total_enemies_killed = 10;
        hud->time_remain = seed % 2 ? 95.0f : 200.0f;  // one kill per 9.5 s, or per 20 s
        // calculate_scores is called directly here, so the win has to be marked by hand.
        hud->game_status = true;
        hud->calculate_scores();
        const int pace = seed % 2 ? 6 : 3;
        EXPECT_GE(hud->level_coins, 100 + pace);
        EXPECT_LE(hud->level_coins, 149 + pace);
        bases.insert(hud->level_coins - pace);
    }
    EXPECT_EQ(*bases.begin(), 100);
    EXPECT_EQ(*bases.rbegin(), 149);
    EXPECT_EQ(prefs().getInt("levels_unlocked"), 4) << "a replay unlocks nothing";
    // With four levels unlocked each win adds 10 points, so 600 wins add 6000.
    EXPECT_EQ(prefs().getInt("rank_value"), 600 * (2 * 4 + 2))
        << "every win adds 2 x unlocked + 2, whichever level";
}

TEST_F(ScoringTest, ThePaceBonusComparesSecondsPerTenWithKills) {
    struct Case {
        float seconds;
        int kills;
        int pace;
    };
    // The bonus is 6 when a tenth of the seconds is no more than the kills, otherwise 3. For 95 s
    // that is 9.5, which 9 kills miss and 10 meet. An exact tie, as in 100 s with 10 kills, earns
    // 6, and so does 0 against 0.
    for (const Case c : {Case{95, 9, 3}, Case{95, 10, 6}, Case{100, 10, 6}, Case{0, 0, 6}}) {
        // Drawing once and seeding again reveals the base that the HUD is about to draw. This
        // holds only while the base is the first random number taken when a level ends.
        rt.random().setSeed(7);
        const int base = rt.random().range(100, 150);
        rt.random().setSeed(7);
        hud->level_coins = 0;
        hud->time_remain = c.seconds;
        GameManager::total_enemies_killed = c.kills;
        hud->game_ended(false);
        EXPECT_EQ(hud->level_coins, base + c.pace) << c.seconds << " s, " << c.kills << " kills";
    }
    EXPECT_TRUE(lost());
    EXPECT_FALSE(won());
    EXPECT_EQ(prefs().getInt("total_coins"), 0) << "a loss pays no level coins";
    EXPECT_EQ(prefs().getInt("first_time"), 1) << "any ended level sets it";
}

TEST_F(ScoringTest, TheRankRoutineGainsOneRankPerCall) {
    struct Case {
        int rank;
        int points;
        int rankAfter;
        float percentage;
    };
    game_data::Instance().level_no = 4;
    hud->start();
    // The second and third rows share 40 points but start from ranks 2 and 3. Each gains a single
    // rank, so a player with points for several needs several runs. The stored percentage can
    // exceed 1 meanwhile, as the 1.5 shows.
    for (const Case c : {Case{1, 8, 2, 0.0f}, Case{2, 40, 3, 1.5f}, Case{3, 40, 4, 0.25f},
                         Case{1, 4, 1, 0.0f}, Case{1, 2, 1, 0.5f}}) {
        prefs().setInt("current_rank", c.rank);
        prefs().setInt("rank_value", c.points);
        hud->startCoroutine("check_for_rank");
        for (int i = 0; i < 30; ++i)
            rt.tick();
        EXPECT_EQ(prefs().getInt("current_rank"), c.rankAfter) << c.rank << " with " << c.points;
        EXPECT_FLOAT_EQ(prefs().getFloat("percentage"), c.percentage)
            << c.rank << " with " << c.points;
        EXPECT_EQ(hud->rank_number->text, std::to_string(c.rankAfter))
            << c.rank << " with " << c.points;
    }
}

TEST_F(ScoringTest, TheResultShowsTheStoredRankAlsoWhenNoneIsGained) {
    hud->start();
    // A stale text is planted so that the routine has to write the rank even though 90 points gain
    // none.
    hud->rank_number->text = "1";
    prefs().setInt("current_rank", 5);
    prefs().setInt("rank_value", 90);  // rank 5 is left at 128
    hud->startCoroutine("check_for_rank");
    rt.run(30);
    EXPECT_EQ(prefs().getInt("current_rank"), 5);
    EXPECT_EQ(hud->rank_number->text, "5");
}

TEST_F(ScoringTest, TheRankWaitsBeforeItLooks) {
    prefs().setInt("current_rank", 1);
    prefs().setInt("rank_value", 8);
    hud->startCoroutine("check_for_rank");
    // The rank is unchanged after 20 frames and raised by frame 30, so the wait lies between a
    // third and half a second.
    rt.run(20);  // a third of a second
    EXPECT_EQ(prefs().getInt("current_rank"), 1);
    rt.run(10);
    EXPECT_EQ(prefs().getInt("current_rank"), 2);
}

TEST_F(ScoringTest, PauseAndHelpHoldThroughASlowMotionBlow) {
    hud->help_panel = qv::Ref<qv::GameObject>(child(hudObject, "help_panel", false));
    auto* slow = rt.createObject("cam")->addComponent<CamSlowMotionDelay>();
    for (bool help : {false, true}) {
        rt.setTimeScale(1);
        slow->StartSlowMotionDelay(0.5f);
        rt.run(6);  // a tenth of a second into the blow
        EXPECT_FLOAT_EQ(rt.timeScale(), 0.2f);
        if (help)
            hud->open_help_panel();
        else
            hud->game_pause();
        // The blow lasts 0.5 s of real time, so its end falls within these frames although the
        // time scale is 0. Restoring the speed at that moment would set the game running behind an
        // open panel.
        rt.run(36);  // 0.6 s of real time
        EXPECT_FLOAT_EQ(rt.timeScale(), 0) << "the slow motion's end left the panel frozen";
    }
    // Resumed within the blow, the slow motion's end leaves the resumed speed alone too.
    hud->resume_help();
    // The help panel from the last pass is closed first. This time the pause begins and ends
    // inside the blow, so the blow's end meets a game already running at full speed.
    slow->StartSlowMotionDelay(0.5f);
    rt.run(6);
    hud->game_pause();
    hud->resume_pressed();
    rt.run(36);
    EXPECT_FLOAT_EQ(rt.timeScale(), 1);
}

TEST(TimeTextTest, RunningTimeRoundsTheSecondsAndResultTimeTruncates) {
    struct Case {
        float seconds;
        const char* running;
        const char* result;
    };
    // Minutes are taken from the unrounded time, so 59.7 s reads 00:60 while running and 00:59 in
    // the result. They are not split into hours, so 6000 s reads 100:00.
    for (const Case c : {Case{65, "01:05", "01:05"}, Case{59.7f, "00:60", "00:59"},
                         Case{59.4f, "00:59", "00:59"}, Case{0, "00:00", "00:00"},
                         Case{600.2f, "10:00", "10:00"}, Case{6000, "100:00", "100:00"}}) {
        EXPECT_EQ(IngameGui::runningTimeText(c.seconds), c.running) << c.seconds;
        EXPECT_EQ(IngameGui::resultTimeText(c.seconds), c.result) << c.seconds;
    }
}

TEST_F(ScoringTest, TheTimerStandsStillWhileFrozenAndOnceTheLevelHasEnded) {
    rt.createObject("timer")->addComponent<time_controller>();
    // Despite its name, time_remain counts up: 60 frames of play add about one second.
    rt.run(60);
    const float played = hud->time_remain;
    EXPECT_NEAR(played, 1.0f, 0.05f);
    rt.setTimeScale(0);
    rt.run(60);
    EXPECT_FLOAT_EQ(hud->time_remain, played);
    rt.setTimeScale(1);
    manager->game_lost_called();
    const std::string shown = hud->time_remain_text->text;
    rt.run(120);
    EXPECT_NEAR(hud->time_remain, played, 0.05f);
    EXPECT_EQ(hud->time_remain_text->text, shown);
}

// Killed right after each commit of a first win, the store holds either the state before the
// win or all of it: never the unlock without its coins.
TEST_F(ScoringTest, AKillAfterAnyCommitOfAWinLeavesNoHalfStoredResult) {
    const std::vector<const char*> resultKeys = {"levels_unlocked", "total_coins", "rank_value",
                                                 "first_time", "Intant_Power_Kill"};
    auto state = [&](qv::Prefs& p) {
        std::vector<int> out;
        for (const char* key : resultKeys)
            out.push_back(p.getInt(key, -1));
        return out;
    };
    auto startState = [&] {
        qv::Prefs& p = prefs();
        p.setInt("levels_unlocked", 9);
        p.setInt("total_coins", 40);
        p.setInt("rank_value", 30);
        p.setInt("first_time", 0);
        p.setInt("Intant_Power_Kill", 1);
        return state(p);
    };
    const std::vector<int> before = startState();
    // Level 9 pays 100 + 150 x 9 = 1450 coins, 2 x 9 + 2 = 20 rank points and 3 power strikes on
    // top of the one already stored.
    const std::vector<int> won = {10, 40 + 1450, 30 + 20, 1, 4};
    bool finished = false;
    // Each pass kills the child one commit later than the last. The loop ends when a child makes
    // fewer commits than killAt and exits by itself, and the cap of 20 stops it if that never
    // happens.
    for (int killAt = 1; !finished && killAt < 20; ++killAt) {
        // The previous child wrote to the same store, so the start state is written again. This
        // happens before the fork, so these commits are not counted.
        startState();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int commits = 0;
            prefs().setCommitObserver([&] {
                // SIGKILL cannot be caught, so no destructor or exit handler gets to write
                // anything more.
                if (++commits == killAt) kill(getpid(), SIGKILL);
            });
            game_data::Instance().level_no = 9;
            hud->start();
            endLevel(true, 60, 5);
            // _exit leaves without running the parent's exit handlers or the remaining tests in
            // the child.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        finished = WIFEXITED(status);
        // The result is read from the file through a new Prefs. The parent's own copy was made
        // before the fork and knows nothing of the child's writes.
        qv::Prefs stored(dir / qv::Prefs::kFileName, qv::Prefs::Access::ReadOnly);
        std::vector<int> after = state(stored);
        EXPECT_TRUE(after == before || after == won) << "killed after commit " << killAt;
        if (!finished) {
            // This also holds for the first kill, so hud->start() must not commit anything ahead
            // of the win.
            EXPECT_EQ(after, won) << "the first commit of the win is all of it";
        }
    }
    EXPECT_TRUE(finished);
}

TEST_F(ScoringTest, CoinTotalsStopAtTheLargestIntInsteadOfTurningNegative) {
    struct Case {
        const char* name;
        int storedCoins;
        std::function<void()> earn;
        int expected;
    };
    // Each row starts so close to the limit that its payment would pass it. The first has room for
    // 47 more coins and earns at least 250.
    const std::vector<Case> cases = {
        {"a first clear", 2147483600, [&] { endLevel(true, 60, 5); }, INT_MAX},
        {"a picked coin", INT_MAX - 3, [&] { hud->Updates_ingame_coins(7); }, INT_MAX},
        {"the share bonus", INT_MAX - 50, [&] { hud->share_add_coins(); }, INT_MAX},
        {"the doubled coins", INT_MAX - 10,
         [&] {
             hud->level_coins = 1000;
             hud->reward_video_add_coins();
         },
         INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().setInt("total_coins", c.storedCoins);
        // The first row unlocks level 2, so both level values are set again for every row.
        prefs().setInt("levels_unlocked", 1);
        game_data::Instance().level_no = 1;
        hud->start();
        c.earn();
        EXPECT_EQ(prefs().getInt("total_coins"), c.expected);
    }
    hud->level_coins = INT_MAX - 1;
    hud->reward_video_add_coins();
    EXPECT_EQ(hud->level_coins, INT_MAX) << "the doubled level coins saturate too";
}

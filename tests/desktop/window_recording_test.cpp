// The level played in the window under a private X server by synthetic key presses, recorded,
// and replayed headless: the same end, the same checks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/headless/headless_runner.h"
#include "app/headless/run_recording.h"
#include "engine/core/runtime.h"
#include "engine/services/url_opener.h"
#include "game/level/IngameGui.h"
#include "game/model/UNITSTATE.h"
#include "game/units/EnemyActions.h"
#include "tests/desktop/window_test.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

// A person at the keyboard: Return on the tap-to-play panel, then A D W S toward the nearest
// enemy, J and K in turns within reach, L while it swings. Every key goes through SDL's own
// event queue, as the X server's would.
class KeyboardPlayer {
  public:
    void play(qv::Runtime& rt, int frame) {
        if (frame == 10) key(SDLK_RETURN, true);
        if (frame == 12) key(SDLK_RETURN, false);
        if (frame < 20) return;
        std::set<SDL_Keycode> want;
        qv::GameObject* player = rt.findWithTag("Player");
        qv::GameObject* nearest = nullptr;
        float best = 0;
        for (qv::GameObject* enemy : rt.findGameObjectsWithTag("Enemy")) {
            if (!player) break;
            float d =
                (enemy->transform()->position() - player->transform()->position()).magnitude();
            if (!nearest || d < best) {
                nearest = enemy;
                best = d;
            }
        }
        if (player && !nearest) want.insert(SDLK_d);  // on along the level, toward -x
        if (player && nearest) {
            qv::Vec3 to = nearest->transform()->position() - player->transform()->position();
            const bool near = std::fabs(to.x) <= 1.1f && std::fabs(to.z) <= 0.35f;
            // The stick is mirrored: right walks toward -x, up toward -z.
            if (!near || frame % 48 >= 44) {
                if (to.x < -0.3f) want.insert(SDLK_d);
                if (to.x > 0.3f) want.insert(SDLK_a);
            }
            if (!near && to.z < -0.2f) want.insert(SDLK_w);
            if (!near && to.z > 0.2f) want.insert(SDLK_s);
            auto* actions = nearest->getComponent<game::EnemyActions>();
            if (near && actions && actions->enemyState == game::UNITSTATE::ATTACK)
                want.insert(SDLK_l);
            else if (near && frame % 6 == 0)
                want.insert(frame % 48 < 24 ? SDLK_j : SDLK_k);
        }
        for (SDL_Keycode k : std::set<SDL_Keycode>(held_))
            if (!want.count(k)) key(k, false);
        for (SDL_Keycode k : want)
            if (!held_.count(k)) key(k, true);
    }

  private:
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        SDL_PushEvent(&e);
        if (down)
            held_.insert(k);
        else
            held_.erase(k);
    }
    std::set<SDL_Keycode> held_;
};

class WindowRecordingTest : public qvtest::WindowTest<> {
  protected:
    WindowRecordingTest() : WindowTest(kWidth, kHeight, "window_recording") {}

    // A small window: the picture does not matter here, and drawing it is most of the time.
    static constexpr int kWidth = 480, kHeight = 270;
};

// Links clicked in the window open for a player only: the bot's and a replay's are recorded.
TEST_F(WindowRecordingTest, OnlyAPlayersWindowOpensLinks) {
    const fs::path file = folder / "links.jsonl";
    app::DesktopOptions player = qvtest::windowOptions("desktop_demo");
    player.width = kWidth;
    player.height = kHeight;
    player.record = file;
    ASSERT_TRUE(open(player));
    EXPECT_FALSE(qv::UrlOpener::recording());
    frames(2);
    ASSERT_EQ(desktop->finish(), 0);
    desktop.reset();

    app::DesktopOptions replay = player;
    replay.record.clear();
    replay.replay = file;
    ASSERT_TRUE(open(replay));
    EXPECT_TRUE(qv::UrlOpener::recording()) << "a replay";
    desktop.reset();

    app::DesktopOptions bot = player;
    bot.record.clear();
    bot.bot = true;
    ASSERT_TRUE(open(bot));
    EXPECT_TRUE(qv::UrlOpener::recording()) << "the bot";
    desktop.reset();
    qv::UrlOpener::setRecording(true);
}

TEST_F(WindowRecordingTest, AKeyboardPlayedLevelReplaysHeadlessTheSame) {
    const fs::path content = qvtest::sourcePath("content");
    const fs::path file = folder / "window.jsonl";
    app::DesktopOptions options = qvtest::windowOptions("1");
    // A level without the opening cut-scene, so that three seconds reach the fight.
    options.level = 2;
    options.width = kWidth;
    options.height = kHeight;
    options.record = file;
    const char* asked = std::getenv("QV_WINDOW_LEVEL_FRAMES");
    const int frames = asked ? std::atoi(asked) : 180;
    int played = 0;
    {
        app::DesktopGame game;
        std::string why;
        ASSERT_TRUE(game.open(options, why)) << why;
        ASSERT_TRUE(game.fixedFrames());
        KeyboardPlayer player;
        auto* hud = game.runtime().findWithTag("ingamegui")->getComponent<game::IngameGui>();
        // Three seconds of play: the tap, the walk to the first enemies and the first blows; or,
        // with QV_WINDOW_LEVEL_FRAMES, on to 3 s after the result (a whole level by keys).
        int ended = -1;
        for (int frame = 0; frame < frames && game.running() && (ended < 0 || frame < ended + 180);
             ++frame) {
            player.play(game.runtime(), frame);
            ASSERT_TRUE(game.frame(1.0f / 60, "", why)) << why;
            if (ended < 0 && hud->game_ended_bool) ended = frame;
        }
        played = static_cast<int>(game.runtime().time().frameCount);
        EXPECT_GT(hud->time_remain, 0) << "the level started";
        ASSERT_EQ(game.finish(), 0);
    }
    std::string error;
    auto recording = app::readRecording(file, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->header.madeIn, "window");
    EXPECT_EQ(recording->header.screenWidth, kWidth);
    int keys = 0, fingers = 0;
    for (const app::RecordedLine& line : recording->lines) {
        if (line.kind != app::RecordedLine::Kind::Input) continue;
        using Kind = qv::Input::EventKind;
        keys += line.input.kind == Kind::KeyDown;
        fingers += line.input.kind == Kind::TouchDown;
    }
    EXPECT_GT(keys, 5) << "the keys are recorded as they reach the game";
    EXPECT_GT(fingers, 5) << "and as the fingers they put on the on-screen controls";
    EXPECT_EQ(recording->lines.back().frame, played);

    app::ReplayResult replay = app::replayHeadless(file, content);
    EXPECT_EQ(replay.exitCode, 0) << replay.verdict;
    EXPECT_EQ(replay.verdict, std::to_string(played) + " frames, " +
                                  std::to_string((played + 59) / 60) +
                                  " checks, all the same as recorded");
    EXPECT_EQ(replay.summary, recording->lines.back().summary);
    std::printf("window: %s\nreplay: %s\nreplay: %s\n", recording->lines.back().summary.c_str(),
                replay.summary.c_str(), replay.verdict.c_str());
}

}  // namespace

// Frames of a 10-enemy fight in the window at 1280 x 720 on a private X server (Xvfb, so the
// software GL driver), with and without 4x multisampling: the frame-time percentiles, as
// counters, and the CPU time of all the process's threads a frame (the software driver's
// rasterising threads included); and the same fight's widgets alone. With QV_BENCH_SCREENSHOT=DIR
// set, one more frame after the timed ones is written as DIR/fight_msaaN.png, to compare pictures
// before and after a renderer change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/gl.h"
#include "app/desktop/scene_collector.h"
#include "app/desktop/ui_renderer.h"
#include "app/headless/level_bot.h"
#include "bench/bench_data_folder.h"
#include "bench/fight_crowd.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"
#include "tests/desktop/xvfb_display.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The level scene (a short literal assigned in place trips a false -Wrestrict in GCC 12).
const std::string kLevelScene = "1";

bench::BenchDataFolder dataFolder;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A level-5 fight in the window on its own X server: the bot plays, ten enemies crowd round
// the player within the camera's view. `start` is false (and the benchmark skipped) when the
// window or the level cannot be opened.
class WindowFight {
  public:
    bool start(benchmark::State& state) {
        std::string why;
        if (!xvfb_.start(1280, 720, why)) return skip(state, why);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dataFolder.fresh();
        game::registerGameTypes();
        app::DesktopOptions options;
        options.scene = kLevelScene;
        options.contentDir = QV_CONTENT_DIR;
        options.msaa = static_cast<int>(state.range(0));
        // Level 5, as the fight-frame benchmark plays (level 1 opens with a cut-scene).
        options.level = 5;
        if (!game_.open(options, why)) return skip(state, why);
        bot_ = std::make_unique<app::LevelBot>(game_.runtime());
        for (int i = 0; i < 120; ++i)  // the bot taps to play
            frame(why);
        // Ten enemies within a few metres of the player, in the camera's view.
        float x = 0;
        if (auto* player = game_.runtime().findWithTag("Player"))
            x = player->transform()->position().x;
        crowd_ = std::make_unique<bench::FightCrowd>(game_.runtime(), 10,
                                                     bench::FloorStretch{x - 7, x + 7});
        for (int i = 0; i < 60; ++i) {
            crowd_->tend();
            frame(why);
        }
        return true;
    }
    // Before each frame: the crowd is topped up.
    void tend() { crowd_->tend(); }
    // One frame of the fight: the bot acts, the game steps, draws and shows the picture
    // (written to `screenshot` too when it is not empty).
    bool frame(std::string& why, const std::string& screenshot = "") {
        bot_->act();
        return game_.frame(kFrame, screenshot, why);
    }
    app::DesktopGame& game() { return game_; }
    const bench::FightCrowd& crowd() const { return *crowd_; }

  private:
    static bool skip(benchmark::State& state, const std::string& why) {
        state.SkipWithError(why.c_str());
        return false;
    }
    qvtest::XvfbDisplay xvfb_;
    app::DesktopGame game_;
    std::unique_ptr<app::LevelBot> bot_;
    std::unique_ptr<bench::FightCrowd> crowd_;
};

void report(benchmark::State& state, const std::vector<double>& ms) {
    app::FrameStats s = app::frameStats(ms);
    state.counters["fps"] = s.fps;
    state.counters["p50_ms"] = s.p50;
    state.counters["p95_ms"] = s.p95;
    state.counters["p99_ms"] = s.p99;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void FightFrame(benchmark::State& state) {
    WindowFight fight;
    if (!fight.start(state)) return;
    std::string why;
    std::vector<double> ms;
    const double cpuAtStart = processCpuMs();
    for (auto _ : state) {
        fight.tend();
        auto start = std::chrono::steady_clock::now();
        if (!fight.frame(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        ms.push_back(millisecondsSince(start));
    }
    const double cpuMs = processCpuMs() - cpuAtStart;
    if (const char* dir = std::getenv("QV_BENCH_SCREENSHOT")) {
        fight.tend();
        std::string png =
            std::string(dir) + "/fight_msaa" + std::to_string(state.range(0)) + ".png";
        if (!fight.frame(why, png)) state.SkipWithError(why.c_str());
    }
    report(state, ms);
    state.counters["cpu_ms"] = ms.empty() ? 0 : cpuMs / static_cast<double>(ms.size());
    state.counters["samples"] = fight.game().samples();
    state.counters["enemies"] = fight.crowd().count().living;
}
BENCHMARK(FightFrame)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// The widgets alone: each frame of the fight, its HUD and buttons drawn once more by a
// renderer of their own over a cleared window, waited for until the driver has drawn them.
// The game's frame itself is not timed.
void Widgets(benchmark::State& state) {
    WindowFight fight;
    if (!fight.start(state)) return;
    std::string why;
    app::UiRenderer ui;
    if (!ui.init(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    app::ParticleSeeds seeds;
    double items = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        fight.tend();
        if (!fight.frame(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        app::Frame frame = app::collectFrame(fight.game().runtime(), 1280, 720, seeds);
        items = static_cast<double>(frame.ui.items.size());
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        auto start = std::chrono::steady_clock::now();
        ui.draw(frame.ui, 1280, 720);
        glFinish();
        ms.push_back(millisecondsSince(start));
    }
    report(state, ms);
    state.counters["items"] = items;
    state.counters["draw_calls"] = ui.drawCalls();
}
BENCHMARK(Widgets)->ArgName("msaa")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();

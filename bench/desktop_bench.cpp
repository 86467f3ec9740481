// Frames of a 10-enemy fight in the window at 1280 x 720 on a private X server (Xvfb, so the
// software GL driver), with and without 4x multisampling: the frame-time percentiles, as
// counters, and the CPU time of all the process's threads a frame (the software driver's
// rasterising threads included), which load on the machine moves far less than the clock. With
// QV_BENCH_SCREENSHOT=DIR set, one more frame after the timed ones is written as
// DIR/fight_msaaN.png, to compare pictures before and after a renderer change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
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

void FightFrame(benchmark::State& state) {
    qvtest::XvfbDisplay xvfb;
    std::string why;
    if (!xvfb.start(1280, 720, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dataFolder.fresh();
    game::registerGameTypes();
    app::DesktopOptions options;
    options.scene = kLevelScene;
    options.contentDir = QV_CONTENT_DIR;
    options.msaa = static_cast<int>(state.range(0));
    // Level 5, as the fight-frame benchmark plays (level 1 opens with a cut-scene).
    options.level = 5;
    app::DesktopGame game;
    if (!game.open(options, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    qv::Runtime& rt = game.runtime();
    app::LevelBot bot(rt);
    auto frame = [&] {
        bot.act();
        return game.frame(kFrame, "", why);
    };
    for (int i = 0; i < 120; ++i)  // the bot taps to play
        frame();
    // Ten enemies within a few metres of the player, in the camera's view.
    float x = 0;
    if (auto* player = rt.findWithTag("Player")) x = player->transform()->position().x;
    bench::FightCrowd crowd(rt, 10, {x - 7, x + 7});
    for (int i = 0; i < 60; ++i) {
        crowd.tend();
        frame();
    }
    std::vector<double> ms;
    const double cpuAtStart = processCpuMs();
    for (auto _ : state) {
        crowd.tend();
        auto start = std::chrono::steady_clock::now();
        if (!frame()) {
            state.SkipWithError(why.c_str());
            return;
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    const double cpuMs = processCpuMs() - cpuAtStart;
    if (const char* dir = std::getenv("QV_BENCH_SCREENSHOT")) {
        crowd.tend();
        bot.act();
        std::string png =
            std::string(dir) + "/fight_msaa" + std::to_string(state.range(0)) + ".png";
        if (!game.frame(kFrame, png, why)) state.SkipWithError(why.c_str());
    }
    app::FrameStats s = app::frameStats(ms);
    state.counters["samples"] = game.samples();
    state.counters["fps"] = s.fps;
    state.counters["p50_ms"] = s.p50;
    state.counters["p95_ms"] = s.p95;
    state.counters["p99_ms"] = s.p99;
    state.counters["cpu_ms"] = ms.empty() ? 0 : cpuMs / static_cast<double>(ms.size());
    state.counters["enemies"] = crowd.count().living;
}
BENCHMARK(FightFrame)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();

// Frames of the desktop demo scene at 1280 x 720 on a private X server (Xvfb, so software GL):
// the frame rate and the frame-time percentiles, as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "game/game_types.h"
#include "tests/desktop/xvfb_display.h"

namespace {

void DemoSceneFrame(benchmark::State& state) {
    qvtest::XvfbDisplay xvfb;
    std::string why;
    if (!xvfb.start(1280, 720, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    game::registerGameTypes();
    app::DesktopOptions options;
    options.scene = "desktop_demo";
    options.contentDir = QV_CONTENT_DIR;
    app::DesktopGame game;
    if (!game.open(options, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i)
        game.frame(1.0f / 60, "", why);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game.frame(1.0f / 60, "", why);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    app::FrameStats s = app::frameStats(ms);
    state.counters["fps"] = s.fps;
    state.counters["p50_ms"] = s.p50;
    state.counters["p90_ms"] = s.p90;
    state.counters["p99_ms"] = s.p99;
    state.counters["worst_ms"] = s.worst;
}
BENCHMARK(DemoSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();

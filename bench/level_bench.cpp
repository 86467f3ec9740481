// The level scene played by the bot (simulated seconds per real second), and the cost of one
// frame of a fight as the number of living enemies grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/headless/level_bot.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/services/data_folder.h"
#include "game/game_types.h"
#include "game/model/game_data.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh data folder for the run, so the stored progress starts as on a new install.
void freshDataFolder() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/qv-bench-level-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    qv::setDataFolder(dir);
}

// Level 5 with the bot, 20 simulated seconds per iteration.
void BM_LevelFiveWithTheBot(benchmark::State& state) {
    game::registerGameTypes();
    double simulated = 0, real = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshDataFolder();
        qv::Runtime rt(1);
        qv::Assets::of(rt).setContentDir(QV_CONTENT_DIR);
        game::game_data::Instance().level_no = 5;
        if (!qv::SceneManager::of(rt).load("1")) {
            state.SkipWithError("the level scene cannot be loaded");
            return;
        }
        app::LevelBot bot(rt);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 20 * 60 && !bot.finished(); ++frame) {
            bot.act();
            rt.tick(kFrame);
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += rt.time().time;
    }
    state.counters["simulated_s_per_real_s"] = simulated / real;
}
BENCHMARK(BM_LevelFiveWithTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the sandbox fight with `n` enemies engaging or keeping their distance around
// the player (the registry lets three engage at once).
void BM_FightFrame(benchmark::State& state) {
    game::registerGameTypes();
    freshDataFolder();
    qv::Runtime rt(1);
    qv::Assets& assets = qv::Assets::of(rt);
    assets.setContentDir(QV_CONTENT_DIR);
    if (!qv::SceneManager::of(rt).load("sandbox")) {
        state.SkipWithError("the sandbox scene cannot be loaded");
        return;
    }
    const char* kinds[] = {"EnemyBrawler", "EnemyKicker", "EnemyHeavy"};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        qv::GameObject* original = assets.getTemplate(kinds[i % 3]);
        if (!original) {
            state.SkipWithError("no enemy templates");
            return;
        }
        const float x = -3.0f - 0.9f * static_cast<float>(i % 20);
        const float z = -2.0f + 0.2f * static_cast<float>(i / 20);
        rt.instantiate(*original, qv::Vec3{x, 0, z}, qv::Quat::identity());
    }
    rt.run(60, kFrame);  // everyone starts and settles
    for (auto _ : state)
        rt.tick(kFrame);
    state.counters["enemies"] = n;
}
BENCHMARK(BM_FightFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

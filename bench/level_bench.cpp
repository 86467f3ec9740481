// The level scene played by the bot (simulated seconds per real second), and the cost of one
// frame of a fight as the crowd grows, with the crowd built the way a level builds it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/headless/level_bot.h"
#include "bench/bench_data_folder.h"
#include "bench/fight_crowd.h"
#include "engine/content/assets.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "game/game_types.h"
#include "game/model/game_data.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bench::BenchDataFolder dataFolder;

// Level 5 with the bot, 20 simulated seconds per iteration.
void BM_LevelFiveWithTheBot(benchmark::State& state) {
    game::registerGameTypes();
    double simulated = 0, real = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dataFolder.fresh();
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

// The fight of level 5 with `n` living enemies spread over the stage's floor (see FightCrowd):
// the bot's player fights them. One iteration is one frame, the bot's input included.
void BM_FightFrame(benchmark::State& state) {
    game::registerGameTypes();
    dataFolder.fresh();
    qv::Runtime rt(1);
    qv::Assets::of(rt).setContentDir(QV_CONTENT_DIR);
    game::game_data::Instance().level_no = 5;
    if (!qv::SceneManager::of(rt).load("1")) {
        state.SkipWithError("the level scene cannot be loaded");
        return;
    }
    app::LevelBot bot(rt);
    bench::FightCrowd crowd(rt, static_cast<int>(state.range(0)));
    auto frame = [&] {
        bot.act();
        rt.tick(kFrame);
    };
    for (int i = 0; i < 120; ++i)  // the bot taps to play and the first wave comes in
        frame();
    for (int i = 0; i < 180; ++i) {  // the crowd comes in and sorts itself out
        if (!crowd.tend()) {
            state.SkipWithError("no room on the floor for the crowd");
            return;
        }
        frame();
    }
    const int placedBefore = crowd.placed();
    double walking = 0, engaging = 0, attacking = 0, living = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.tend();
        state.ResumeTiming();
        frame();
        state.PauseTiming();
        bench::FightCrowd::Count c = crowd.count();
        living += c.living;
        walking += c.walking;
        engaging += c.engaging;
        attacking += c.attacking;
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["enemies"] = living / frames;
    state.counters["walking"] = walking / frames;
    state.counters["engaging"] = engaging / frames;
    state.counters["attacking"] = attacking / frames;
    state.counters["replaced_per_s"] = (crowd.placed() - placedBefore) / (frames * kFrame);
}
// Always the same 20 s of the fight: with as many frames as fit a time, a faster build or a
// quieter machine measured a later and different stretch of it.
BENCHMARK(BM_FightFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(20 * 60)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

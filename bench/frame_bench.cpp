// Cost of one frame with many idle behaviours and a few that update.
#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace {

class Idle : public qv::Behaviour {};

class Ticking : public qv::Behaviour {
  public:
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_FrameWithManyBehaviours(benchmark::State& state) {
    qv::Runtime rt;
    const int total = static_cast<int>(state.range(0));
    const int updating = static_cast<int>(state.range(1));
    for (int i = 0; i < total; ++i) {
        auto* go = rt.createObject("o");
        if (i < updating)
            go->addComponent<Ticking>();
        else
            go->addComponent<Idle>();
    }
    rt.tick();
    for (auto _ : state)
        rt.tick();
    state.counters["updates_per_frame"] = updating;
    // Frame time over the update calls: seconds per call (shown with an SI prefix).
    state.counters["time_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * updating,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithManyBehaviours)->Args({10000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

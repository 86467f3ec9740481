// Cost of the physics step with many moving units on a stage, and of the queries units ask.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {
// Every allocation of the program, so a benchmark can report how many its queries make.
std::atomic<size_t> allocations{0};
}  // namespace

// Kept out of line: folded into their callers they read to the compiler as malloc() and free()
// paired with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace qv;

constexpr float kStep = 0.02f;

// A 400 m stage, 20 m deep, of exactly 50 static boxes: ten floor slabs, four walls around
// them and 36 crates; `units` upright capsules two metres apart, walking back and forth in
// seeded random directions (turning every two seconds), so they keep meeting their neighbours.
struct Stage {
    Runtime rt;
    std::vector<Rigidbody*> units;
    std::vector<Vec3> headings;
    int steps = 0;

    explicit Stage(int unitCount) {
        registerPhysicsTypes();
        Random random(5);
        auto box = [&](Vec3 c, Vec3 s) {
            GameObject* go = rt.createObject("Box");
            go->layer = 11;
            go->transform()->setPosition(c);
            go->addComponent<BoxCollider>()->size = s;
        };
        for (int i = 0; i < 10; ++i)
            box({-180.0f + 40.0f * static_cast<float>(i), -0.5f, 0}, {40, 1, 20});
        box({-200.5f, 2, 0}, {1, 4, 20});
        box({200.5f, 2, 0}, {1, 4, 20});
        box({0, 2, -10.5f}, {400, 4, 1});
        box({0, 2, 10.5f}, {400, 4, 1});
        for (int i = 0; i < 36; ++i) {
            float size = random.range(0.5f, 2.0f);
            box({random.range(-198.0f, 198.0f), size / 2, random.range(-9.0f, 9.0f)},
                {size, size, size});
        }
        const int columns = 200;
        for (int i = 0; i < unitCount; ++i) {
            GameObject* go = rt.createObject("Unit");
            go->layer = 9;
            go->transform()->setPosition({-199.0f + 2.0f * static_cast<float>(i % columns), 0.5f,
                                          -8.0f + 4.0f * static_cast<float>(i / columns)});
            Rigidbody* body = go->addComponent<Rigidbody>();
            body->freezeRotation = true;
            auto* capsule = go->addComponent<CapsuleCollider>();
            capsule->center = {0, 1, 0};
            units.push_back(body);
            headings.push_back({random.range(-3.0f, 3.0f), 0, random.range(-1.5f, 1.5f)});
        }
        for (int i = 0; i < 50; ++i)
            step();
    }

    void step() {
        float turn = (steps++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < units.size(); ++i) {
            Vec3 v = headings[i] * turn;
            v.y = units[i]->velocity().y;
            units[i]->setVelocity(v);
        }
        PhysicsWorld::of(rt).physicsStep(kStep);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    for (auto _ : state)
        stage.step();
    state.counters["units"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 hit boxes in front of units, as the attack hit tests ask them. With `rebuild` the
// first query of each batch re-indexes the moved colliders, as after every physics step.
void BM_OverlapBoxQueries(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    bool rebuild = state.range(1) != 0;
    PhysicsWorld& world = PhysicsWorld::of(stage.rt);
    const uint32_t mask = 1u << 9;
    size_t found = 0;
    for (auto _ : state) {
        if (rebuild) stage.units[0]->transform()->translate({0, 0, 0});
        for (int q = 0; q < 1000; ++q) {
            Vec3 p = stage.units[static_cast<size_t>(q) % stage.units.size()]->position();
            found += world.overlapBox(p + Vec3{0.8f, 1, 0}, {0.4f, 0.4f, 1}, mask).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["colliders"] = static_cast<double>(state.range(0) + 50);
}
BENCHMARK(BM_OverlapBoxQueries)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);

// 1,000 probes of a walking unit among the crowd: a short ray down just ahead of it for the
// floor (a cliff check) and a ball ahead for walls, both for the stage's layer only.
void BM_WalkingProbes(benchmark::State& state) {
    Stage stage(static_cast<int>(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::of(stage.rt);
    const uint32_t stageLayer = 1u << 11;
    size_t met = 0, made = 0;
    auto probe = [&] {
        for (int q = 0; q < 1000; ++q) {
            Vec3 p = stage.units[static_cast<size_t>(q) % stage.units.size()]->position();
            met +=
                world.raycast(p + Vec3{0.9f, 0.3f, 0}, Vec3::down(), 1.0f, stageLayer).has_value();
            met += world.checkSphere(p + Vec3{0.9f, 1, 0}, 0.5f, stageLayer);
        }
    };
    probe();  // the first query after the steps places every collider in the index
    for (auto _ : state) {
        const size_t before = allocations.load(std::memory_order_relaxed);
        probe();
        made += allocations.load(std::memory_order_relaxed) - before;
    }
    benchmark::DoNotOptimize(met);
    state.counters["allocations_per_probe"] =
        static_cast<double>(made) / (2000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WalkingProbes)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

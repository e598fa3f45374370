// The scheduler's tick once warm: a typical load of timers and updaters, timed, with the heap
// allocations per tick counted (the goal is none).
#include "game/core/Scheduler.h"

#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

struct Target {
    long calls = 0;
    void Fire() { ++calls; }
};

}  // namespace

// Counting replacements of the global allocation functions. GCC takes the free() inside a
// replaced operator delete for a mismatch; it is the pair of the malloc() above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

static void BM_SchedulerTick(benchmark::State& state) {
    Scheduler scheduler;
    Target targets[16];
    // Looping entries keep the lists at a steady size: cool-downs, pollers, per-frame updaters.
    for (int i = 0; i < 4; ++i)
        scheduler.AddFrame(static_cast<std::uint32_t>(i), true, Extend::Event::Bind<&Target::Fire>(&targets[i]));
    for (int i = 4; i < 8; ++i)
        scheduler.AddTimer(0.05f * static_cast<float>(i), true, Extend::Event::Bind<&Target::Fire>(&targets[i]));
    for (int i = 8; i < 12; ++i) scheduler.AddUpdator(Extend::Event::Bind<&Target::Fire>(&targets[i]));
    scheduler.AddUpdator(OnScheduler([&targets] { targets[12].Fire(); }));
    for (int i = 0; i < 60; ++i) {
        engine::Time::time += 1.0f / 60.0f;
        scheduler.Update();
    }

    const long before = gAllocations.load();
    long ticks = 0;
    for (auto _ : state) {
        engine::Time::time += 1.0f / 60.0f;
        scheduler.Update();
        ++ticks;
    }
    state.counters["allocations_per_tick"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(ticks ? ticks : 1);
    benchmark::DoNotOptimize(targets[0].calls);
}
BENCHMARK(BM_SchedulerTick);

BENCHMARK_MAIN();

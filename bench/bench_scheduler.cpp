// The scheduler's tick once warm: a typical load of timers and updaters, timed, with the heap
// allocations per tick counted (the goal is none).
#include "game/core/Scheduler.h"

#include "engine/core/Time.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

struct Target {
    long calls = 0;
    void Fire() { ++calls; }
};

}  // namespace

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

    testsupport::ResetAllocations();
    testsupport::StartCounting();
    long ticks = 0;
    for (auto _ : state) {
        engine::Time::time += 1.0f / 60.0f;
        scheduler.Update();
        ++ticks;
    }
    testsupport::StopCounting();
    state.counters["allocations_per_tick"] =
        static_cast<double>(testsupport::Allocations()) / static_cast<double>(ticks ? ticks : 1);
    benchmark::DoNotOptimize(targets[0].calls);
}
BENCHMARK(BM_SchedulerTick);

BENCHMARK_MAIN();

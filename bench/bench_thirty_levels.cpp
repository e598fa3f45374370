// Thirty levels in one booted game, played by the autoplay bot as `crowdrunner --headless
// --autoplay --levels 30 --seed 1` plays them: the real SQLite save in a fresh folder, the null
// renderer laying the canvases out, every frame timed alone.
//
// Goals and counters:
//   worst_frame_ms, worst_frame, worst_level  the slowest frame after boot (the first 30 frames
//                                             are the boot), and where it is. Goal: <= 3 ms here
//                                             (30 M instructions; a phone-class core is ~5x slower).
//   boot_ms                                   the boot frames together, for reference.
//   slowest_level_x, mean_x                   game seconds per wall second of the slowest level and
//                                             of all thirty. Goal: every level >= 500x in release.
//   allocations                               heap allocations in the game's frames from each
//                                             level's 60th frame of play to its result (the bot's
//                                             own are not counted). Goal: 0. Their call
//                                             stacks are printed to standard error, most
//                                             frequent first.
//   level_N_allocs (only levels with any)     the same per level.
// Each level also prints one line to standard error: its speed and its slowest frame.
#include "app/Autoplay.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"
#include "game/ui/UIManager.h"
#include "support/AllocationSites.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevels = 30;
constexpr int kBootFrames = 30;

std::string Showing() {
    std::string joined;
    for (const std::string& name : UIManager::Instance().ShowingViews()) joined += (joined.empty() ? "" : "+") + name;
    return joined.empty() ? "no view" : joined;
}

}  // namespace

static void BM_ThirtyLevels(benchmark::State& state) {
    for (auto _ : state) {
        const auto folder = std::filesystem::temp_directory_path() / fmt::format("bench_thirty_levels_{}", getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        auto store = engine::SqlitePrefsBackend::Open(folder);
        if (!store.backend) {
            state.SkipWithError(store.error.c_str());
            return;
        }
        engine::PlayerPrefs::SetBackend(std::move(store.backend));
        engine::Input::Reset();
        engine::Random::InitState(1);
        CommonFunction::SetRandomSeed(1);
        auto application = std::make_unique<engine::Application>(nullptr, std::make_unique<engine::NullRenderer>(false));
        if (!engine::LoadProjectSettings() || !engine::SceneManager::Current().LoadScene("Boot")) {
            state.SkipWithError("the game did not boot");
            return;
        }
        app::Autoplay bot(kLevels, false);
        bot.Print = [](const std::string&) {};
        bot.Attach(*application);
        engine::AllocationCounter::Reset();
        benchsupport::ResetAllocationSites();
        engine::AllocationCounter::SetHook(&benchsupport::RecordAllocationSite);

        double bootMs = 0, worstMs = 0, levelWall = 0, levelWorst = 0, totalWall = 0, slowest = 1e9;
        int worstFrame = 0, worstLevel = 0, frame = 0;
        std::string worstWhere;
        float levelStart = engine::Time::time, afterBoot = levelStart;
        std::size_t results = 0;
        while (!bot.Finished() && !application->quitRequested()) {
            const auto start = Clock::now();
            application->Advance(1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++frame;
            if (frame <= kBootFrames) {
                bootMs += ms;
                afterBoot = engine::Time::time;
                continue;
            }
            levelWall += ms;
            totalWall += ms;
            if (ms > levelWorst) levelWorst = ms;
            if (ms > worstMs) {
                worstMs = ms;
                worstFrame = frame;
                worstLevel = static_cast<int>(bot.Results().size()) + 1;
                worstWhere = Showing();
            }
            if (bot.Results().size() > results) {
                results = bot.Results().size();
                const app::AutoplayLevel& level = bot.Results().back();
                const double speed = (engine::Time::time - levelStart) / (levelWall / 1000);
                slowest = std::min(slowest, speed);
                std::fprintf(stderr, "level %d: %.0fx real time, slowest frame %.2f ms, allocations %ld\n", level.level,
                             speed, levelWorst, level.allocations);
                if (level.allocations > 0) state.counters[fmt::format("level_{}_allocs", level.level)] = level.allocations;
                levelStart = engine::Time::time;
                levelWall = levelWorst = 0;
            }
        }
        engine::AllocationCounter::SetHook(nullptr);
        const long allocations = bot.WarmAllocations();
        benchsupport::PrintAllocationSites(stderr);
        std::fprintf(stderr, "worst frame %d (level %d, showing %s): %.2f ms\n", worstFrame, worstLevel,
                     worstWhere.c_str(), worstMs);
        state.counters["boot_ms"] = bootMs;
        state.counters["worst_frame_ms"] = worstMs;
        state.counters["worst_frame"] = worstFrame;
        state.counters["worst_level"] = worstLevel;
        state.counters["slowest_level_x"] = slowest;
        state.counters["mean_x"] = (engine::Time::time - afterBoot) / (totalWall / 1000);
        state.counters["allocations"] = static_cast<double>(allocations);
        if (bot.Results().size() != kLevels) state.SkipWithError("the bot did not play thirty levels");
        application.reset();
        engine::PlayerPrefs::SetBackend(nullptr);
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(BM_ThirtyLevels)->Name("levels30/autoplay")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

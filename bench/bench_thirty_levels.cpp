// Thirty levels in one booted game, played by the autoplay bot as `crowdrunner --headless
// --autoplay --levels 30 --seed 1` plays them: the real SQLite save in a fresh folder, the null
// renderer laying the canvases out, every frame timed alone.
//
// Goals and counters:
//   worst_frame_ms, worst_frame, worst_level  the slowest frame after boot (the first 30 frames
//                                             are the boot), and where it is. Goal: <= 3 ms here
//                                             (30 M instructions; a phone-class core is ~5x slower).
//   boot_ms, boot_worst_ms                    the boot frames together, and the slowest of them
//                                             (goal: <= 3 ms as well; listed below as level 0).
//   slowest_level_x, mean_x                   game seconds per wall second of the slowest level and
//                                             of all thirty. Goal: every level >= 500x in release.
//   allocations                               heap allocations in the game's frames from each
//                                             level's 60th frame of play to its result (the bot's
//                                             own are not counted). Goal: 0. Their call
//                                             stacks are printed to standard error, most
//                                             frequent first.
//   level_N_allocs (only levels with any)     the same per level.
//   frames_over_3ms                           frames after boot slower than 3 ms.
// Each level also prints one line to standard error: its speed and its slowest frame. At the end
// the twelve slowest frames are shown, each with its level, the views showing and the step of the
// level load under way; "frames over 2 ms: N,N,..." names every frame above 2 ms for callgrind,
// and one "listed frame N|level|ms|where" line each says where they were.
//
// Wall time on a shared machine is noisy; instruction counts are not. With --count-frames=N,N,...
// those frames (numbered as in the list) run alone under callgrind's instrumentation, each dumped
// as its own profile named "frame N"; the rest of the run goes uninstrumented:
//   valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/tmp/frames.%p
//            build/release/bench/bench_thirty_levels --count-frames=N,N,...
// bench/worst-frames does both runs and prints each frame's instructions beside its wall time.
// --watch-ads has the bot watch the advertisements offered during play (the skill choice's
// "take all"), as `crowdrunner --autoplay --watch-ads` does.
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
#include "game/level/LoadLevelScene.h"
#include "game/ui/UIManager.h"
#include "support/AllocationSites.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevels = 30;
constexpr int kBootFrames = 30;

std::string Showing() {
    std::string joined;
    for (const std::string& name : UIManager::Instance().ShowingViews()) joined += (joined.empty() ? "" : "+") + name;
    return joined.empty() ? "no view" : joined;
}

// The frames --count-frames names, counted under callgrind.
std::vector<int> gCountedFrames;
// --watch-ads: the bot watches the advertisements it is offered during play, as
// `crowdrunner --autoplay --watch-ads` does.
bool gWatchAds = false;

// Not inlined, so that a profile of the whole run shows each counted frame apart.
[[gnu::noinline]] void CountedFrame(engine::Application& application, int frame) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    application.Advance(1);
    char label[32];
    std::snprintf(label, sizeof label, "frame %d", frame);
    CALLGRIND_DUMP_STATS_AT(label);
    CALLGRIND_STOP_INSTRUMENTATION;
}

struct SlowFrame {
    int frame = 0;
    int level = 0;
    double ms = 0;
    std::string where;
};
constexpr double kBudgetMs = 3;
constexpr std::size_t kShownFrames = 12;
// Frames above this are listed for counting under callgrind: a frame of 30 M instructions takes
// longer than this even on a fast core.
constexpr double kListedMs = 2;

// Keeps every frame above kListedMs, with where it was.
void Note(std::vector<SlowFrame>& slow, int frame, int level, double ms) {
    if (ms <= kListedMs) return;
    const engine::UncountedScope uncounted;
    SlowFrame entry{frame, level, ms, (level == 0 ? "boot, showing " : "") + Showing()};
    const std::string_view step = LoadLevelScene::Instance().Step();
    if (!step.empty()) entry.where += fmt::format(", level load: {}", step);
    slow.push_back(std::move(entry));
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
        app::Autoplay bot(kLevels, gWatchAds);
        bot.Print = [](const std::string&) {};
        bot.Attach(*application);
        engine::AllocationCounter::Reset();
        benchsupport::ResetAllocationSites();
        engine::AllocationCounter::SetHook(&benchsupport::RecordAllocationSite);

        double bootMs = 0, bootWorst = 0, levelWall = 0, levelWorst = 0, totalWall = 0, slowest = 1e9;
        int frame = 0, overBudget = 0;
        std::vector<SlowFrame> slowFrames;
        float levelStart = engine::Time::time, afterBoot = levelStart;
        std::size_t results = 0;
        while (!bot.Finished() && !application->quitRequested()) {
            const auto start = Clock::now();
            if (std::find(gCountedFrames.begin(), gCountedFrames.end(), frame + 1) != gCountedFrames.end())
                CountedFrame(*application, frame + 1);
            else
                application->Advance(1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            ++frame;
            if (frame <= kBootFrames) {
                bootMs += ms;
                bootWorst = std::max(bootWorst, ms);
                afterBoot = engine::Time::time;
                Note(slowFrames, frame, 0, ms);
                continue;
            }
            levelWall += ms;
            totalWall += ms;
            if (ms > levelWorst) levelWorst = ms;
            if (ms > kBudgetMs) ++overBudget;
            Note(slowFrames, frame, static_cast<int>(bot.Results().size()) + 1, ms);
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
        std::sort(slowFrames.begin(), slowFrames.end(), [](const SlowFrame& a, const SlowFrame& b) { return a.ms > b.ms; });
        std::string list;
        for (std::size_t i = 0; i < slowFrames.size(); ++i) {
            const SlowFrame& slow = slowFrames[i];
            if (i < kShownFrames)
                std::fprintf(stderr, "slow frame %d (level %d, showing %s): %.2f ms\n", slow.frame, slow.level,
                             slow.where.c_str(), slow.ms);
            list += fmt::format("{}{}", list.empty() ? "" : ",", slow.frame);
        }
        std::fprintf(stderr, "frames over %.0f ms: %s\n", kListedMs, list.c_str());
        for (const SlowFrame& slow : slowFrames)
            std::fprintf(stderr, "listed frame %d|%d|%.2f|%s\n", slow.frame, slow.level, slow.ms, slow.where.c_str());
        const auto after = std::find_if(slowFrames.begin(), slowFrames.end(),
                                        [](const SlowFrame& slow) { return slow.frame > kBootFrames; });
        const SlowFrame worst = after == slowFrames.end() ? SlowFrame{} : *after;
        state.counters["boot_ms"] = bootMs;
        state.counters["boot_worst_ms"] = bootWorst;
        state.counters["worst_frame_ms"] = worst.ms;
        state.counters["worst_frame"] = worst.frame;
        state.counters["worst_level"] = worst.level;
        state.counters["frames_over_3ms"] = overBudget;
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

int main(int argc, char** argv) {
    // --count-frames=N,N,... and --watch-ads are this program's own; Google Benchmark would
    // reject them.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--watch-ads") {
            gWatchAds = true;
            continue;
        }
        constexpr std::string_view flag = "--count-frames=";
        if (std::string_view(argv[i]).starts_with(flag)) {
            for (const char* at = argv[i] + flag.size(); *at;) {
                char* end = nullptr;
                const long frame = std::strtol(at, &end, 10);
                if (end == at || frame <= 0) {
                    std::fprintf(stderr, "bench_thirty_levels: --count-frames wants frame numbers apart by commas: %s\n", argv[i]);
                    return 2;
                }
                gCountedFrames.push_back(static_cast<int>(frame));
                at = *end == ',' ? end + 1 : end;
            }
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

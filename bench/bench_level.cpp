// Whole levels of the real game, booted headless on a memory save and played by the autoplay bot.
// Like a headless run of the game, the null renderer lays the canvases out without painting them
// (the allocation case paints, as a windowed game does).
//
// Goals, and the numbers of back-to-back release runs on a shared machine (wall time varies
// 15-28 % from run to run; bench/README.md has the instruction counts and what changed them):
//   level/autoplay     three levels in one booted game: game seconds per wall second.
//                      levels_2_3_game_s_per_wall_s is the goal's figure, goal >= 500x: a player
//                      boots once and plays on, so a level costs what levels 2 and 3 cost;
//                      measured 654-674x (138.30 game s in about 208 ms). level_1_game_s_per_wall_s
//                      keeps the first level, which also pays the one-time loads of the menu's,
//                      the sign-in's and the settlement's views: 522-541x (55.78 game s).
//   level/firefight    one frame of the heaviest fire fight, as a share of the 16.7 ms budget
//                      goal <= 2 %; measured 1.29 % on average, 2.44 % for the worst frame
//   level/allocations  heap allocations per game frame over level 1, after a 60-frame warm-up
//                      from the start of the run; goal 0; measured 0 in 2,429 frames; the bot's
//                      own are counted apart. The call stacks of any are
//                      printed to standard error.
// The fire fight is the heaviest the game allows: fire-rate level 150, a row of 12 soldiers
// numbered 1 to 2048, and every finish-zombie range of the tables drawn at its largest count
// (30). Up to 1,200 frames of the fight are measured; the crowd now wins it in 795.
#include "app/Autoplay.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "support/AllocationCounter.h"
#include "support/AllocationSites.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrameBudget = 1.0f / 60.0f;

/// The game from its boot scene on a fresh memory save, with the same roads on every run. Like a
/// headless run of the game, it lays the canvases out without painting them, unless `paint`: a
/// windowed game paints every frame, so the allocation count keeps the painting in.
struct Game {
    std::unique_ptr<engine::Application> application;

    explicit Game(bool paint = false) {
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        // A fresh save holds no key yet, and the memory store allocates for each new one; the
        // only key a won level writes for the first time is here already, at its default, so
        // the played level behaves the same and its frames count only the game's allocations.
        engine::PlayerPrefs::SetInt("PlayerLossCount", 0);
        engine::Input::Reset();
        engine::Random::InitState(1);
        CommonFunction::SetRandomSeed(1);
        application = std::make_unique<engine::Application>(nullptr, std::make_unique<engine::NullRenderer>(paint));
        if (!engine::LoadProjectSettings() || !engine::SceneManager::Current().LoadScene("Boot")) application.reset();
    }
    ~Game() {
        application.reset();
        engine::Input::Reset();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            application->Advance(1);
        }
        return done();
    }
    bool WaitForLevel() {
        return RunUntil([] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady(); }, 20);
    }
};

std::unique_ptr<app::Autoplay> Bot(engine::Application& application, int levels = 1) {
    auto bot = std::make_unique<app::Autoplay>(levels, false);
    bot->Print = [](const std::string&) {};
    bot->Attach(application);
    return bot;
}

bool Playing() {
    const LevelController* level = LevelController::Instance();
    return level && level->GameStatus() == Status::None;
}

// Not inlined, so that callgrind can count instructions inside them alone (--toggle-collect).
[[gnu::noinline]] void PlayLevel(engine::Application& application, const app::Autoplay& bot, std::size_t results) {
    while (bot.Results().size() < results && !bot.Finished() && !application.quitRequested()) application.Advance(1);
}
[[gnu::noinline]] void FightFrame(engine::Application& application) { application.Advance(1); }

/// Grows the waiting crowd to `soldiers` (at most 12) in one row, numbered 1, 2, 4 … 2048: every
/// number has its own model and gun, and no two neighbours are equal, so none merge back into one.
void RaiseCrowd(int soldiers) {
    RoleBornManager* crowd = LevelController::Instance()->mRoleBornManager.Get();
    if (!crowd) return;
    while (crowd->GetRoleCount() < soldiers) crowd->InitSoldier();
    int step = 0;
    for (const engine::Ref<RoleUnit>& soldier : crowd->Soldiers())
        if (RoleUnit* unit = soldier.Get()) unit->ForceUpNumber(1 << step++);
    crowd->UpdateRolePos();
}

}  // namespace

// Three levels in one booted game, as a player plays them: the first pays the one-time loads of
// a launch (the menu's, the sign-in's and the settlement's views and sprites), the next two are
// what every further level costs. A level counts from the start of its road to the next road
// being ready, its settlement included (the bot records a level then).
static void BM_AutoplayLevel(benchmark::State& state) {
    constexpr int kLevels = 3;
    double firstGame = 0, firstWall = 0, laterGame = 0, laterWall = 0;
    bool won = true;
    for (auto _ : state) {
        Game game;
        if (!game.application) {
            state.SkipWithError("the game did not boot");
            return;
        }
        const auto bot = Bot(*game.application, kLevels);
        const float startTime = engine::Time::time;
        const auto start = Clock::now();
        PlayLevel(*game.application, *bot, 1);
        const float firstEndTime = engine::Time::time;
        const auto firstEnd = Clock::now();
        PlayLevel(*game.application, *bot, kLevels);
        const auto end = Clock::now();
        firstGame += firstEndTime - startTime;
        firstWall += std::chrono::duration<double>(firstEnd - start).count();
        laterGame += engine::Time::time - firstEndTime;
        laterWall += std::chrono::duration<double>(end - firstEnd).count();
        won = won && bot->Results().size() == kLevels &&
              std::all_of(bot->Results().begin(), bot->Results().end(), [](const app::AutoplayLevel& level) {
                  return level.won;
              });
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["levels_2_3_game_s_per_wall_s"] = laterGame / laterWall;
    state.counters["level_1_game_s_per_wall_s"] = firstGame / firstWall;
    state.counters["levels_2_3_game_s"] = laterGame / iterations;
    state.counters["level_1_game_s"] = firstGame / iterations;
    if (!won) state.SkipWithError("the bot did not win levels 1 to 3");
}
BENCHMARK(BM_AutoplayLevel)->Name("level/autoplay")->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FireFightFrame(benchmark::State& state) {
    constexpr int kFireRateLevel = 150;
    constexpr int kRowSoldiers = 12;
    for (auto _ : state) {
        Game game;
        if (!game.application || !game.WaitForLevel()) {
            state.SkipWithError("the game did not boot");
            return;
        }
        PlayerData::Instance().UpgradeFireRateLv(kFireRateLevel - PlayerData::Instance().FireRateLv.GetValue());
        for (GeneratorProbability& range : ScriptConfigManager::Instance().BossGeneratorConfig.mBossGeneratorInfo)
            range.MinCount = range.MaxCount = 30;
        // The level is built again so that its finish gets the larger zombie count.
        LevelManager::Instance().ReStartGame();
        game.application->Advance(2);
        if (!game.WaitForLevel()) {
            state.SkipWithError("the level did not load again");
            return;
        }
        RaiseCrowd(kRowSoldiers);
        const auto bot = Bot(*game.application);
        game.RunUntil([] { return !Playing() || LevelController::Instance()->IsRoadFinish(); }, 240);
        const EnemyRoleManager* zombies = EnemyRoleManager::Instance();
        const int zombieCount = zombies ? zombies->GetEnemyRoleCount() : 0;
        const int crowd = LevelController::Instance() ? LevelController::Instance()->RoleNumber() : 0;
        int frames = 0;
        double worst = 0;
        const auto start = Clock::now();
        while (Playing() && frames < 1200) {
            const auto before = Clock::now();
            FightFrame(*game.application);
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - before).count());
            ++frames;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["fight_frames"] = frames;
        state.counters["zombies"] = zombieCount;
        state.counters["zombies_left"] = zombies ? zombies->GetEnemyRoleCount() : 0;
        state.counters["crowd_left"] = LevelController::Instance() ? LevelController::Instance()->RoleNumber() : 0;
        state.counters["crowd_at_finish"] = crowd;
        state.counters["fire_rate_lv"] = PlayerData::Instance().FireRateLv.GetValue();
        state.counters["budget_share_pct"] = frames ? 100.0 * wall / frames / kFrameBudget : 0;
        state.counters["worst_frame_budget_pct"] = 100.0 * worst / kFrameBudget;
        if (frames == 0) state.SkipWithError("the crowd never reached the fire fight");
    }
}
BENCHMARK(BM_FireFightFrame)->Name("level/firefight")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LevelAllocations(benchmark::State& state) {
    constexpr int kWarmupFrames = 60;
    for (auto _ : state) {
        Game game(true);
        if (!game.application) {
            state.SkipWithError("the game did not boot");
            return;
        }
        // The bot's own look at the road allocates; only the game's frame is counted.
        auto bot = std::make_unique<app::Autoplay>(1, false);
        bot->Print = [](const std::string&) {};
        long botAllocations = 0;
        game.application->beforeFrame = [&] {
            const bool counting = testsupport::Counting();
            const long before = testsupport::Allocations();
            bot->BeforeFrame();
            if (counting) {
                botAllocations += testsupport::Allocations() - before;
                testsupport::ResetAllocations(before);
            }
        };
        // The crowd stands on the road behind the menu and the sign-in view; counting starts once
        // the player has pressed start and the crowd runs.
        game.RunUntil(
            [] {
                const LevelController* level = LevelController::Instance();
                const MoveInput* input = level ? level->mMoveInput.Get() : nullptr;
                return input && input->IsLevelStart();
            },
            60);
        game.application->Advance(kWarmupFrames);
        int frames = 0;
        testsupport::ResetAllocations();
        benchsupport::ResetAllocationSites();
        testsupport::SetAllocationHook(&benchsupport::RecordAllocationSite);
        while (Playing()) {
            testsupport::StartCounting();
            game.application->Advance(1);
            testsupport::StopCounting();
            ++frames;
        }
        testsupport::SetAllocationHook(nullptr);
        const long allocations = testsupport::Allocations();
        state.counters["frames"] = frames;
        state.counters["allocations"] = static_cast<double>(allocations);
        state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
        state.counters["bot_allocations_per_frame"] = frames ? static_cast<double>(botAllocations) / frames : 0;
        benchsupport::PrintAllocationSites(stderr);
    }
}
BENCHMARK(BM_LevelAllocations)->Name("level/allocations")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

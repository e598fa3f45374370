// Frame cost of the real game drawn: level 1 booted from the boot scene and played by the
// autoplay bot, once with the GL renderer on an offscreen 720 × 1280 context (Mesa's software
// rasteriser when there is no GPU) and once with the null renderer. The bot plays the same
// frames both times (same seed, same screen), so the difference is what drawing costs: the
// road, soldiers, blocks, zombies, labels, effects and the HUD's canvases.
//
//   render/level/null   frames of the level in play and of its fire fight, no drawing
//   render/level/gl     the same frames drawn
// Counters: ms_per_frame over the measured stretch; the README of this folder has one run.
#include "app/Autoplay.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GlRenderer.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelController.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

/// The game from its boot scene on a fresh memory save; `drawn` puts it on an offscreen GL context.
struct Game {
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<app::Autoplay> bot;

    explicit Game(bool drawn) {
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        engine::Input::Reset();
        engine::Random::InitState(1);
        CommonFunction::SetRandomSeed(1);
        std::unique_ptr<engine::Platform> platform;
        std::unique_ptr<engine::Renderer> renderer;
        if (drawn) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            platform = engine::CreateSdlPlatform(
                {.vsync = false, .msaaSamples = 0, .offscreen = true, .fixedFrameTime = 1.0f / 60.0f});
            if (!platform) return;
            renderer = engine::CreateGlRenderer();
            if (!renderer) return;
        }
        application = std::make_unique<engine::Application>(std::move(platform), std::move(renderer));
        if (!engine::LoadProjectSettings() || !engine::SceneManager::Current().LoadScene("Boot")) {
            application.reset();
            return;
        }
        bot = std::make_unique<app::Autoplay>(1, false);
        bot->Print = [](const std::string&) {};
        bot->Attach(*application);
    }
    ~Game() {
        bot.reset();
        application.reset();
        engine::Input::Reset();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }

    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames && !application->quitRequested(); ++frame) {
            if (done()) return true;
            application->Advance(1);
        }
        return done();
    }
};

/// A level runs: its HUD is up (the menu shows the same scene behind it) and it has no result.
bool Playing() {
    const LevelController* level = LevelController::Instance();
    return level && level->GameStatus() == Status::None && UIManager::Instance().IsTheUIShowing("GameUI");
}

/// Wall seconds per frame over `frames` frames (fewer if the level ends first); 0 when none ran.
double TimeFrames(Game& game, int frames, int& ran) {
    ran = 0;
    const auto start = Clock::now();
    while (ran < frames && Playing()) {
        game.application->Advance(1);
        ++ran;
    }
    return ran ? std::chrono::duration<double>(Clock::now() - start).count() / ran : 0;
}

void LevelFrames(benchmark::State& state, bool drawn) {
    for (auto _ : state) {
        Game game(drawn);
        if (!game.application) {
            state.SkipWithError(drawn ? "no offscreen OpenGL 3.3 context" : "the game did not boot");
            return;
        }
        // Ten seconds into the run: the crowd among blocks, gates and coins.
        if (!game.RunUntil(Playing, 60 * 60)) {
            state.SkipWithError("the level did not start");
            return;
        }
        game.RunUntil([] { return !Playing(); }, 600);
        int roadFrames = 0, fightFrames = 0;
        const double road = TimeFrames(game, 600, roadFrames);
        game.RunUntil([] { return !Playing() || LevelController::Instance()->IsRoadFinish(); }, 60 * 240);
        const double fight = TimeFrames(game, 300, fightFrames);
        state.SetIterationTime(road * roadFrames + fight * fightFrames);
        state.counters["road_ms_per_frame"] = road * 1000;
        state.counters["road_frames"] = roadFrames;
        state.counters["fight_ms_per_frame"] = fight * 1000;
        state.counters["fight_frames"] = fightFrames;
    }
}

}  // namespace

static void BM_LevelNull(benchmark::State& state) { LevelFrames(state, false); }
BENCHMARK(BM_LevelNull)->Name("render/level/null")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LevelGl(benchmark::State& state) { LevelFrames(state, true); }
BENCHMARK(BM_LevelGl)->Name("render/level/gl")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

// Frame cost of the real game drawn: level 1 booted from the boot scene and played by the
// autoplay bot, once with the GL renderer on an offscreen 720 × 1280 context (Mesa's software
// rasteriser when there is no GPU) and once with the null renderer. The bot plays the same
// frames both times (same seed, same screen), so the difference is what drawing costs: the
// road, soldiers, blocks, zombies, labels, effects and the HUD's canvases.
//
//   render/level/null   frames of the level in play and of its fire fight, no drawing
//   render/level/gl     the same frames drawn
//   render/level/vs_empty/L   level L (the save starts there) drawn in blocks of frames that
//                       take turns with blocks of empty frames (the picture cleared and presented,
//                       nothing else), so that a busy machine slows both alike; the medians of
//                       the blocks are compared in process CPU time (the rasteriser's threads
//                       included) and in wall time. Every frame of both kinds is finished
//                       (glFinish) before the next: a software rasteriser would otherwise put the
//                       pixels of a frame off until something reads them.
// Counters: ms_per_frame over the measured stretch; vs_empty: busy_ms, empty_ms (CPU per frame),
// cpu_ratio and wall_ratio (busy / empty), draws_per_frame (GL draw calls of a busy frame,
// mean), ui_draws_per_frame, triangles_per_frame (of the scene). The README of this folder has one run.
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
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// The game from its boot scene on a fresh memory save; `drawn` puts it on an offscreen GL context.
struct Game {
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<app::Autoplay> bot;
    engine::GlRenderer* gl = nullptr;

    explicit Game(bool drawn, int level = 1) {
        engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
        if (level > 1) engine::PlayerPrefs::SetInt("key_SceneLevel", level);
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
            auto glRenderer = engine::CreateGlRenderer();
            if (!glRenderer) return;
            gl = glRenderer.get();
            renderer = std::move(glRenderer);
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

struct Block {
    double cpuMs = 0, wallMs = 0;  // per frame
    int frames = 0;
};

template <typename Step>
Block TimeBlock(int frames, Step step) {
    const std::clock_t cpu = std::clock();
    const auto wall = Clock::now();
    Block block;
    while (block.frames < frames && step()) ++block.frames;
    if (block.frames == 0) return block;
    block.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / block.frames;
    block.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wall).count() / block.frames;
    return block;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The cheapest frame a GL game can show: the whole drawable cleared (colour, depth and stencil,
/// as every frame begins) and presented.
bool EmptyFrame(engine::Application& application) {
    glViewport(0, 0, 720, 1280);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    application.platform().Present();
    glFinish();
    return true;
}

void LevelAgainstEmpty(benchmark::State& state) {
    constexpr int kBlockFrames = 30;
    for (auto _ : state) {
        Game game(true, static_cast<int>(state.range(0)));
        if (!game.application) {
            state.SkipWithError("no offscreen OpenGL 3.3 context");
            return;
        }
        if (!game.RunUntil(Playing, 60 * 60)) {
            state.SkipWithError("the level did not start");
            return;
        }
        game.RunUntil([] { return !Playing(); }, 300);
        std::vector<double> busyCpu, emptyCpu, busyWall, emptyWall;
        double measured = 0, draws = 0, uiDraws = 0, triangles = 0;
        int busyFrames = 0;
        // The road, then the fight at its end, until the level has its result.
        while (Playing() && busyCpu.size() < 200) {
            const Block busy = TimeBlock(kBlockFrames, [&] {
                if (!Playing()) return false;
                game.application->Advance(1);
                glFinish();
                draws += game.gl->stats().drawCalls;
                uiDraws += game.gl->stats().uiDrawCalls;
                triangles += game.gl->stats().triangles;
                ++busyFrames;
                return true;
            });
            if (busy.frames < kBlockFrames / 2) break;
            const Block empty = TimeBlock(kBlockFrames, [&] { return EmptyFrame(*game.application); });
            busyCpu.push_back(busy.cpuMs);
            busyWall.push_back(busy.wallMs);
            emptyCpu.push_back(empty.cpuMs);
            emptyWall.push_back(empty.wallMs);
            measured += (busy.wallMs * busy.frames + empty.wallMs * empty.frames) / 1000;
        }
        if (busyCpu.empty()) {
            state.SkipWithError("the level ended before a block was measured");
            return;
        }
        state.SetIterationTime(measured);
        state.counters["busy_ms"] = Median(busyCpu);
        state.counters["empty_ms"] = Median(emptyCpu);
        state.counters["cpu_ratio"] = Median(busyCpu) / Median(emptyCpu);
        state.counters["wall_ratio"] = Median(busyWall) / Median(emptyWall);
        state.counters["draws_per_frame"] = draws / busyFrames;
        state.counters["ui_draws_per_frame"] = uiDraws / busyFrames;
        state.counters["triangles_per_frame"] = triangles / busyFrames;
        state.counters["blocks"] = static_cast<double>(busyCpu.size());
    }
}

}  // namespace

static void BM_LevelAgainstEmpty(benchmark::State& state) { LevelAgainstEmpty(state); }
BENCHMARK(BM_LevelAgainstEmpty)
    ->Name("render/level/vs_empty")
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

static void BM_LevelNull(benchmark::State& state) { LevelFrames(state, false); }
BENCHMARK(BM_LevelNull)->Name("render/level/null")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LevelGl(benchmark::State& state) { LevelFrames(state, true); }
BENCHMARK(BM_LevelGl)->Name("render/level/gl")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

// What the shop's 3-D preview costs a drawn frame: the game booted to its menu on an offscreen
// 720 × 1280 GL context (Mesa's software rasteriser when there is no GPU), the shop opened on
// its skins with the first soldier turning in the preview. In that one game, blocks of frames
// with the preview's camera on and off take turns, so that a busy machine slows both alike; the
// medians of the blocks are compared. Time is the process's CPU time (the rasteriser's threads
// included) and, beside it, wall time.
//
//   render/shop/preview   counters: on_ms_per_frame, off_ms_per_frame (CPU), preview_ratio
//                         (on / off, CPU), wall_ratio (on / off, wall), menu_ms_per_frame (the
//                         menu before the shop opened, CPU)
// The README of this folder has one run.
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/screens/ShopSkinCamera.h"
#include "game/screens/ShopUI.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlockFrames = 60;
constexpr int kRounds = 9;

std::unique_ptr<engine::Application> Boot() {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Input::Reset();
    engine::Random::InitState(1);
    CommonFunction::SetRandomSeed(1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto platform = engine::CreateSdlPlatform({.vsync = false, .msaaSamples = 0, .offscreen = true, .fixedFrameTime = 1.0f / 60.0f});
    if (!platform) return nullptr;
    auto renderer = engine::CreateGlRenderer();
    if (!renderer) return nullptr;
    auto application = std::make_unique<engine::Application>(std::move(platform), std::move(renderer));
    if (!engine::LoadProjectSettings() || !engine::SceneManager::Current().LoadScene("Boot")) return nullptr;
    return application;
}

bool RunUntil(engine::Application& application, const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !application.quitRequested(); ++frame) {
        if (done()) return true;
        application.Advance(1);
    }
    return done();
}

struct Block {
    double cpuMs = 0, wallMs = 0;  // per frame
};

Block TimeBlock(engine::Application& application) {
    const std::clock_t cpu = std::clock();
    const auto wall = Clock::now();
    application.Advance(kBlockFrames);
    return {1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / kBlockFrames,
            std::chrono::duration<double, std::milli>(Clock::now() - wall).count() / kBlockFrames};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_Preview(benchmark::State& state) {
    for (auto _ : state) {
        auto application = Boot();
        if (!application) {
            state.SkipWithError("no offscreen OpenGL 3.3 context");
            return;
        }
        UIManager& views = UIManager::Instance();
        if (!RunUntil(*application, [] { return LevelController::Instance() && LevelManager::Instance().IsSceneReady() &&
                                                UIManager::Instance().IsTheUIShowing("MenuUI"); },
                      60 * 30)) {
            state.SkipWithError("the menu did not come up");
            return;
        }
        views.CloseGameUI("SignInUI");
        application->Advance(60);
        const Block menu = TimeBlock(*application);
        views.ShowGameUI("ShopUI");
        if (auto* shop = dynamic_cast<ShopUI*>(views.GetUIByName("ShopUI"))) shop->TogEvnt_Skin(true);
        application->Advance(60);
        ShopSkinCamera* preview = ShopSkinCamera::Instance();
        engine::Camera* camera = preview ? preview->GetComponent<engine::Camera>() : nullptr;
        if (!camera) {
            state.SkipWithError("the shop has no preview camera");
            return;
        }
        std::vector<double> onCpu, offCpu, onWall, offWall;
        double measured = 0;
        for (int round = 0; round < kRounds; ++round)
            for (const bool on : {true, false}) {
                camera->SetEnabled(on);
                const Block block = TimeBlock(*application);
                (on ? onCpu : offCpu).push_back(block.cpuMs);
                (on ? onWall : offWall).push_back(block.wallMs);
                measured += block.wallMs * kBlockFrames / 1000;
            }
        state.SetIterationTime(measured);
        state.counters["menu_ms_per_frame"] = menu.cpuMs;
        state.counters["on_ms_per_frame"] = Median(onCpu);
        state.counters["off_ms_per_frame"] = Median(offCpu);
        state.counters["preview_ratio"] = Median(onCpu) / Median(offCpu);
        state.counters["wall_ratio"] = Median(onWall) / Median(offWall);
        application.reset();
        engine::Input::Reset();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }
}

}  // namespace

BENCHMARK(BM_Preview)->Name("render/shop/preview")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

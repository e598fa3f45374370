// What the shop's 3-D preview costs a drawn frame: the game booted to its menu on an offscreen
// 720 × 1280 GL context (Mesa's software rasteriser when there is no GPU), the shop opened on
// its skins with the first soldier turning in the preview, and the same shop frames with the
// preview's camera switched off. The level scene stands behind the menu in all of them.
//
//   render/shop/menu        the menu over the level
//   render/shop/no_preview  the shop open, its preview camera off
//   render/shop/preview     the shop open, the preview drawn into its texture and shown
// Counters: ms_per_frame; preview_ratio (preview / no_preview) on the last one. The README of
// this folder has one run.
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

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 240;

enum class Frame { Menu, NoPreview, Preview };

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

double MsPerFrame(engine::Application& application) {
    const auto start = Clock::now();
    application.Advance(kFrames);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// The frames the previous run measured without the preview, for the ratio.
double noPreviewMs = 0;

void ShopFrames(benchmark::State& state, Frame frame) {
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
        if (frame != Frame::Menu) {
            views.ShowGameUI("ShopUI");
            if (auto* shop = dynamic_cast<ShopUI*>(views.GetUIByName("ShopUI"))) shop->TogEvnt_Skin(true);
            application->Advance(60);
            if (frame == Frame::NoPreview)
                if (ShopSkinCamera* preview = ShopSkinCamera::Instance())
                    if (auto* camera = preview->GetComponent<engine::Camera>()) camera->SetEnabled(false);
        }
        const double ms = MsPerFrame(*application);
        state.SetIterationTime(ms * kFrames / 1000);
        state.counters["ms_per_frame"] = ms;
        if (frame == Frame::NoPreview) noPreviewMs = ms;
        if (frame == Frame::Preview && noPreviewMs > 0) state.counters["preview_ratio"] = ms / noPreviewMs;
        application.reset();
        engine::Input::Reset();
        engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    }
}

}  // namespace

static void BM_Menu(benchmark::State& state) { ShopFrames(state, Frame::Menu); }
BENCHMARK(BM_Menu)->Name("render/shop/menu")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_NoPreview(benchmark::State& state) { ShopFrames(state, Frame::NoPreview); }
BENCHMARK(BM_NoPreview)->Name("render/shop/no_preview")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_Preview(benchmark::State& state) { ShopFrames(state, Frame::Preview); }
BENCHMARK(BM_Preview)->Name("render/shop/preview")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

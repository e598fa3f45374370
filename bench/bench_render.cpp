// Frame cost of a busy level moment — a road, a few hundred boxes and bullets, 60 number labels
// and three particle effects — drawn by the GL renderer (Mesa's software rasteriser when there
// is no GPU) against the same frames with the null renderer, which shows how much of a frame
// is drawing and how much is the engine's own work.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Every call creates a separate object with its own MeshFilter and MeshRenderer, so the scene's
// object count grows by one per call.
void Shape(PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    auto* object = GameObject::Create("shape");
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(scale);
    object->AddComponent<MeshFilter>()->SetPrimitive(type);
    object->AddComponent<MeshRenderer>()->material()->SetColor(color);
}

// Fills the scene that both benchmarks draw. Nothing here is random, so the null and GL runs get
// identical objects and their times can be compared.
void BuildBusyScene(int boxes, int labels) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0, 9, -10});
    cameraObject->transform()->SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 0.95f, 1};
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.55f, 0.8f, 0.95f, 1};

    // With a unit cube, this slab spans z from -10 to 210 and its top lies at y = 0 (-0.05 + 0.1 /
    // 2), just under the shapes.
    Shape(PrimitiveType::Cube, {0, -0.05f, 100}, {8, 0.1f, 220}, {0.4f, 0.42f, 0.5f, 1});
    for (int i = 0; i < boxes; ++i) {
        const bool bullet = i % 2 == 0;
        // Twelve shapes fill a row, x running from -3.3 to 3.3, and rows are 1.5 apart. For i = 17
        // the column is 5 and the row 1, giving a cube at x = -0.3, z = 1.5. Green reaches about
        // 0.9 at i = 299 and would pass 1 above i = 350.
        Shape(bullet ? PrimitiveType::Sphere : PrimitiveType::Cube,
              {static_cast<float>(i % 12) * 0.6f - 3.3f, bullet ? 0.8f : 0.5f, static_cast<float>(i / 12) * 1.5f},
              bullet ? Vector3{0.15f, 0.15f, 0.3f} : Vector3{0.9f, 0.9f, 0.9f}, {1, 0.3f + 0.002f * static_cast<float>(i), 0.2f, 1});
    }
    for (int i = 0; i < labels; ++i) {
        auto* label = GameObject::Create("label");
        label->transform()->SetPosition({static_cast<float>(i % 6) - 2.5f, 1.6f, static_cast<float>(i / 6) * 3.0f});
        // The text cycles through twelve powers of two, 1 to 2048, so 60 labels show each number
        // five times.
        label->AddComponent<TextMesh>()->SetText(std::to_string(1 << (i % 12)));
    }
    for (int i = 0; i < 3; ++i) {
        auto* effect = GameObject::Create("effect");
        effect->transform()->SetPosition({static_cast<float>(i) * 2 - 2, 1, 6});
        auto* ps = effect->AddComponent<ParticleSystem>();
        // Looping keeps the half-second effects going however many frames the benchmark runs.
        ps->looping = true;
        ps->duration = 0.5f;
        ps->renderMode = i == 2 ? ParticleRenderMode::Cube : ParticleRenderMode::Billboard;
    }
}

void RunFrames(benchmark::State& state, Application& app) {
    BuildBusyScene(static_cast<int>(state.range(0)), 60);
    app.Advance(5);  // text textures and GPU meshes made before timing
    // Both renderers get the same fixed 1/60 step, so slow drawing does not change how far the
    // scene advances per iteration.
    for (auto _ : state) app.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}

void BM_BusyFrameNullRenderer(benchmark::State& state) {
    Application app;
    RunFrames(state, app);
    // The fog settings are static and outlive the Application, so they are reset before another
    // benchmark runs.
    RenderSettings::Reset();
}

void BM_BusyFrameGlRenderer(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment; this must come before the
    // platform is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto platform = CreateSdlPlatform({.width = 720, .height = 1280, .vsync = false, .msaaSamples = 0, .offscreen = true});
    if (!platform) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    auto renderer = CreateGlRenderer();
    // Taken before the move because `renderer` is empty afterwards; the pointer is used only while
    // `app` is alive.
    GlRenderer* gl = renderer.get();
    Application app(std::move(platform), std::move(renderer));
    RunFrames(state, app);
    state.counters["draws"] = gl->stats().drawCalls;
    state.counters["instances"] = gl->stats().instances;
    RenderSettings::Reset();
}

}  // namespace

BENCHMARK(BM_BusyFrameNullRenderer)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameGlRenderer)->Arg(300)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

#include "app/GameApp.h"

#include "app/Autoplay.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"
#include "game/sdk/KivoSdk.h"

#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

struct Backends {
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Renderer> renderer;  // null: the null renderer
    engine::GlRenderer* gl = nullptr;
};

/// A headless run draws nothing unless it takes a screenshot, which needs a real GL context
/// without a window; a windowed run opens the window, GL and sound.
bool CreateBackends(const Options& options, Backends& out) {
    if (options.headless && options.screenshot.empty()) {
        out.platform = std::make_unique<engine::HeadlessPlatform>();
        return true;
    }
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    if (options.headless) {
        window.offscreen = true;
        window.fixedFrameTime = 1.0f / 60.0f;
        window.vsync = false;
    }
    out.platform = engine::CreateSdlPlatform(window);
    if (!out.platform) return false;
    auto gl = engine::CreateGlRenderer();
    if (!gl) return false;
    out.gl = gl.get();
    out.renderer = std::move(gl);
    if (!options.headless) engine::AudioSystem::Install(engine::CreateSdlMixerBackend());
    return true;
}

/// Asks for the screenshot once the given game time has passed and quits after it is written.
void ScheduleScreenshot(engine::Application& application, engine::GlRenderer& gl, const Options& options) {
    application.beforeFrame = [&application, &gl, file = options.screenshot, after = options.screenshotAfter,
                               requested = false]() mutable {
        if (requested) {
            engine::Application::Quit();
            return;
        }
        if (engine::Time::unscaledTime + 1e-4f >= after) {
            gl.RequestScreenshot(file);
            requested = true;
        }
    };
}

bool OpenSave(const Options& options) {
    const engine::DataFolderResult folder = engine::OpenDataFolder(options.dataDir);
    if (!folder.error.empty()) {
        engine::Log::Error("crowdrunner: {}", folder.error);
        return false;
    }
    Kivo::KivoSdk::SetPersistentDataPath(folder.path);
    engine::SqlitePrefsOpenResult store = engine::SqlitePrefsBackend::Open(folder.path);
    if (!store.backend) {
        engine::Log::Error("crowdrunner: {}", store.error);
        return false;
    }
    engine::PlayerPrefs::SetBackend(std::move(store.backend));
    return true;
}

bool SeedRandom(const Options& options) {
    std::uint32_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
        // The game's own draws (difficulty, road pieces, rewards) repeat with the seed too.
        CommonFunction::SetRandomSeed(seed);
    } else {
        try {
            seed = engine::CryptoSeed();
        } catch (const std::system_error& e) {
            engine::Log::Error("crowdrunner: no random seed: {}; pass one with --seed", e.what());
            return false;
        }
    }
    engine::Random::InitState(seed);
    engine::Log::Info("random seed {} (run again with --seed {} to repeat it)", seed, seed);
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    const int errorsBefore = engine::Log::ErrorCount();
    if (!OpenSave(options)) return 1;
    int exitCode = 1;
    if (SeedRandom(options)) {
        Backends backends;
        if (CreateBackends(options, backends)) {
            engine::Application application(std::move(backends.platform), std::move(backends.renderer));
            if (backends.gl && !options.screenshot.empty()) ScheduleScreenshot(application, *backends.gl, options);
            const std::unique_ptr<Autoplay> autoplay = AttachAutoplay(application, options);
            // The boot scene's "Main" brings the game up from its own handlers.
            if (engine::LoadProjectSettings() && engine::SceneManager::Current().LoadScene("Boot"))
                application.Run(options.headless ? options.frames : -1);
            const bool failed = options.headless && engine::Log::ErrorCount() > errorsBefore;
            exitCode = failed ? 1 : 0;
        } else {
            engine::Log::Error("crowdrunner: cannot open the game window (no display or no OpenGL 3.3); "
                               "run with --headless to play without one");
        }
    }
    engine::PlayerPrefs::Save();
    // Closing the store here, not at process exit, lets SQLite fold its journal into the file.
    engine::PlayerPrefs::SetBackend(nullptr);
    return exitCode;
}

}  // namespace app

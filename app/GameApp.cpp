#include "app/GameApp.h"

#include "app/AssetFolder.h"
#include "app/Autoplay.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"

#include "engine/RegisterTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/core/CommonFunction.h"
#include "game/core/FixedDate.h"
#include "game/sdk/KivoSdk.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace app {

namespace {

struct Backends {
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Renderer> renderer;
    engine::GlRenderer* gl = nullptr;
};

/// A headless run draws nothing unless it takes screenshots, which need a real GL context
/// without a window; a windowed run opens the window, GL and sound.
bool CreateBackends(const Options& options, bool screenshots, Backends& out) {
    if (options.headless && !screenshots) {
        out.platform = std::make_unique<engine::HeadlessPlatform>();
        // Nothing looks at the picture: the canvases are laid out but not painted.
        out.renderer = std::make_unique<engine::NullRenderer>(false);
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

/// A headless scenario's screenshots are a bonus: without an offscreen GL context the script
/// still runs, and each screenshot is skipped with a warning.
bool CreateScenarioBackends(const Options& options, const Scenario& scenario, Backends& out) {
    if (CreateBackends(options, scenario.TakesScreenshots(), out)) return true;
    if (!options.headless) return false;
    engine::Log::Warning("crowdrunner: no offscreen OpenGL 3.3 context; the scenario's screenshots are skipped");
    out = Backends{};
    return CreateBackends(options, false, out);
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

/// 0 once the save is open; else the exit code: 2 for a save the game refuses to touch.
int OpenSave(const Options& options) {
    const engine::DataFolderResult folder = engine::OpenDataFolder(options.dataDir);
    if (!folder.error.empty()) {
        engine::Log::Error("crowdrunner: {}", folder.error);
        return 1;
    }
    // Writing through a link would change whatever file it points at.
    const std::filesystem::path file = folder.path / engine::SqlitePrefsBackend::kFileName;
    std::error_code ec;
    if (std::filesystem::is_symlink(file, ec)) {
        engine::Log::Error("crowdrunner: the save file {} is a symbolic link; the game writes only a plain file there",
                           file.string());
        return 2;
    }
    Kivo::KivoSdk::SetPersistentDataPath(folder.path);
    engine::SqlitePrefsOpenResult store = engine::SqlitePrefsBackend::Open(folder.path);
    if (!store.backend) {
        engine::Log::Error("crowdrunner: {}", store.error);
        return 1;
    }
    engine::PlayerPrefs::SetBackend(std::move(store.backend));
    return 0;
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

bool UseAssetFolder(const Options& options) {
    const AssetFolderResult found = SearchAssetFolders(AssetCandidates(options.assetsDir));
    if (found.folder.empty()) {
        engine::Log::Error("crowdrunner: {}", found.error);
        return false;
    }
    engine::Resources::SetRoot(found.folder);
    engine::Log::Info("assets from {}", found.folder.string());
    return true;
}

}  // namespace

engine::ApplicationInfo GameApplicationInfo() {
    return {.name = "crowdrunner", .windowTitle = "Crowd Runner", .organisation = "crowdrunner", .dataFolder = "crowdrunner"};
}

int RunGame(const Options& options) {
    engine::SetApplicationInfo(GameApplicationInfo());
    engine::RegisterTypes();
    game::RegisterTypes();
    std::optional<Scenario> scenario;
    if (!options.scenario.empty()) {
        ScenarioParse parsed = LoadScenario(options.scenario);
        if (!parsed.scenario) {
            engine::Log::Error("crowdrunner: {}", parsed.error);
            return 2;
        }
        scenario = std::move(parsed.scenario);
    }
    if (!UseAssetFolder(options)) return 2;
    DateTimeText::FixDate(options.date.empty() ? std::nullopt : DateTimeText::Parse(options.date));
    const int errorsBefore = engine::Log::ErrorCount();
    if (const int refused = OpenSave(options); refused != 0) return refused;
    if (scenario) ScenarioRunner::ApplyPrefs(*scenario);
    int exitCode = 1;
    if (SeedRandom(options)) {
        Backends backends;
        const bool created = scenario ? CreateScenarioBackends(options, *scenario, backends)
                                      : CreateBackends(options, !options.screenshot.empty(), backends);
        if (created) {
            engine::Application application(std::move(backends.platform), std::move(backends.renderer));
            // A window in the background says so, and how to go on.
            engine::Application::pausedCaption = "paused\n点击或按任意键继续";
            if (backends.gl && !options.screenshot.empty()) ScheduleScreenshot(application, *backends.gl, options);
            if (backends.gl && options.stats) backends.gl->ReportStatsEvery(300);
            // A window left on a menu draws its idle animations at a third of the frame rate
            // (a twelfth once left alone for ten seconds).
            if (backends.gl && !options.headless) backends.gl->SetCalmInterval(3);
            const std::unique_ptr<Autoplay> autoplay = AttachAutoplay(application, options);
            std::unique_ptr<ScenarioRunner> runner;
            if (scenario) {
                runner = std::make_unique<ScenarioRunner>(std::move(*scenario), backends.gl);
                runner->Attach(application);
            }
            // The boot scene's "Main" brings the game up from its own handlers.
            if (engine::LoadProjectSettings() && engine::SceneManager::Current().LoadScene("Boot"))
                application.Run(options.headless ? options.frames : -1);
            bool failed = options.headless && engine::Log::ErrorCount() > errorsBefore;
            if (runner && !runner->Passed()) {
                if (!runner->Failed())
                    engine::Log::Error("scenario {}: the game ended at line {} before the script did", options.scenario,
                                       runner->CurrentLine());
                failed = true;
            }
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

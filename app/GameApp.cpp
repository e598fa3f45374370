#include "app/GameApp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "game/core/CommonFunction.h"

#include <memory>
#include <string>
#include <system_error>

namespace app {

namespace {

/// The platform the run uses; null with `error` set when it cannot be created.
std::unique_ptr<engine::Platform> CreatePlatform(const Options& options, std::string& error) {
    if (options.headless) return std::make_unique<engine::HeadlessPlatform>();
    error = "windowed mode is not built yet; run with --headless";
    return nullptr;
}

bool OpenSave(const Options& options) {
    const engine::DataFolderResult folder = engine::OpenDataFolder(options.dataDir);
    if (!folder.error.empty()) {
        engine::Log::Error("crowdrunner: {}", folder.error);
        return false;
    }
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
        std::string error;
        if (std::unique_ptr<engine::Platform> platform = CreatePlatform(options, error)) {
            engine::Application application(std::move(platform));
            application.Run(options.headless ? options.frames : -1);
            const bool failed = options.headless && engine::Log::ErrorCount() > errorsBefore;
            exitCode = failed ? 1 : 0;
        } else {
            engine::Log::Error("crowdrunner: {}", error);
        }
    }
    engine::PlayerPrefs::Save();
    // Closing the store here, not at process exit, lets SQLite fold its journal into the file.
    engine::PlayerPrefs::SetBackend(nullptr);
    return exitCode;
}

}  // namespace app

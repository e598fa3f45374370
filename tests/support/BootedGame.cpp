/*
 * Boots the real game headless, with assets, empty preferences, input and both random generators
 * set before the application exists, so runs with one seed start alike.
 */
#include "support/BootedGame.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"

namespace testsupport {

BootedGame::BootedGame(std::uint32_t seed, std::unique_ptr<engine::Platform> platform) {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Input::Reset();
    engine::Random::InitState(seed);
    CommonFunction::SetRandomSeed(seed);
    _application = std::make_unique<engine::Application>(std::move(platform));
    // If the settings fail to load, the scene is not tried.
    _booted = engine::LoadProjectSettings() && engine::SceneManager::Current().LoadScene("Boot");
}

BootedGame::~BootedGame() {
    // The application goes first, before the input and preferences it uses are replaced.
    _application.reset();
    engine::Input::Reset();
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
}

bool BootedGame::RunUntil(const std::function<bool()>& done, float seconds) {
    // At 60 frames a second, 2 seconds allow 120 frames; the last return checks the final one.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (done()) return true;
        _application->Advance(1);
    }
    return done();
}

}  // namespace testsupport

/*
 * Sets up the global state the game reads before the application exists, then loads the boot
 * scene.
 */
#include "flows/BootedGame.h"

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CommonFunction.h"

namespace flowtest {

BootedGame::BootedGame() {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    engine::Input::Reset();
    engine::Random::InitState(1);
    CommonFunction::SetRandomSeed(1);
    _application = std::make_unique<engine::Application>();
    // The scene is not tried when the project settings fail to load, and Booted() then stays
    // false.
    _booted = engine::LoadProjectSettings() && engine::SceneManager::Current().LoadScene("Boot");
}

BootedGame::~BootedGame() {
    // The application goes first, so its teardown still meets this run's save and input.
    _application.reset();
    engine::Input::Reset();
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
}

}  // namespace flowtest

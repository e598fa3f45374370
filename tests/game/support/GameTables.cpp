/*
 * Brings up the game's configuration and player data for tests that need them, and takes them down
 * again. The caller owns the returned application and hands it to StopGameTables at the end.
 */
#include "GameTables.h"

#include "game/config/ConfigManger.h"
#include "game/config/ScriptConfigManager.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

namespace testsupport {

std::unique_ptr<engine::Application> StartGameTables() {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
    auto app = std::make_unique<engine::Application>();
    // A failure here is recorded but does not stop the start-up, so the caller still gets an
    // application.
    EXPECT_TRUE(engine::LoadProjectSettings());
    engine::GameObject::Create("Main");
    Config::ConfigManger::Instance().Initialize();
    PlayerData::Instance().Initialize();
    SkinManager::Instance().Initialize();
    ScriptConfigManager::Instance().Initialize();
    return app;
}

void StopGameTables(std::unique_ptr<engine::Application>& app) {
    app.reset();
    // Replaced after the application is gone, so preferences stored by one test do not reach the
    // next.
    engine::PlayerPrefs::SetBackend(std::make_unique<engine::MemoryPrefsBackend>());
}

}  // namespace testsupport

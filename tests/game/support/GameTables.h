// The start of every headless game-subsystem fixture: the shipped assets, a fresh memory save,
// an application with the project's tags and layers, the persistent "Main" object the gameplay
// pools live under, and the managers initialised in the game's boot order (configuration
// tables, player data, skins, balance tables).
#pragma once

#include "engine/core/Application.h"

#include <memory>

namespace testsupport {

/// Starts the headless game as above; the test fails when the project settings do not load.
[[nodiscard]] std::unique_ptr<engine::Application> StartGameTables();
/// Ends it: the application goes and a fresh memory save replaces the one the test used.
void StopGameTables(std::unique_ptr<engine::Application>& app);

}  // namespace testsupport

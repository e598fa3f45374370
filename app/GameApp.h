// Runs the game from parsed options: names the game to the engine, registers every type,
// finds the asset folder, opens the data folder and the save, seeds the engine's
// random numbers, creates the headless or windowed application, loads the project settings and
// the boot scene (whose "Main" starts the game) and runs it to the end, with the autoplay bot
// or a scenario script driving it when asked.
#pragma once

#include "app/CommandLine.h"

#include "engine/core/ApplicationInfo.h"

namespace app {

/// The game's name, window title and data folder, as the engine is told them.
[[nodiscard]] engine::ApplicationInfo GameApplicationInfo();

/// Returns the process exit code: 0; 1 when the game could not start, a headless run logged
/// an error or the scenario failed; 2 when the scenario script has a bad line or no complete
/// asset folder is found (nothing ran).
int RunGame(const Options& options);

}  // namespace app

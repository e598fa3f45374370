// Runs the game from parsed options: opens the data folder and the save, seeds the engine's
// random numbers, creates the headless or windowed application, loads the project settings and
// the boot scene (whose "Main" starts the game) and runs it to the end.
#pragma once

#include "app/CommandLine.h"

namespace app {

/// Returns the process exit code: 0, or 1 when the game could not start or a headless run
/// logged an error.
int RunGame(const Options& options);

}  // namespace app

// Runs the game from parsed options: opens the data folder and the save, seeds the engine's
// random numbers, creates the headless or windowed application, loads the project settings and
// the boot scene (whose "Main" starts the game) and runs it to the end, with the autoplay bot
// or a scenario script driving it when asked.
#pragma once

#include "app/CommandLine.h"

namespace app {

/// Returns the process exit code: 0; 1 when the game could not start, a headless run logged
/// an error or the scenario failed; 2 when the scenario script has a bad line (nothing ran).
int RunGame(const Options& options);

}  // namespace app

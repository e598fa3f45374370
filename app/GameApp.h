// Runs the game from parsed options: sets up the data folder, the engine and the boot scene.
#pragma once

#include "app/CommandLine.h"

namespace app {

/// Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app

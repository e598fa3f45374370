// What the engine knows of the program it runs: the application tells it once, before opening
// a window or the save, so that nothing in the engine carries a game's name.
#pragma once

#include <string>

namespace engine {

struct ApplicationInfo {
    /// Short name without spaces: the window class desktops match launchers by, and the name
    /// the sound server shows.
    std::string name;
    /// The window's title bar.
    std::string windowTitle;
    /// The per-user data folder is <platform data folder>/<organisation>/<dataFolder>.
    std::string organisation;
    std::string dataFolder;
};

/// Replaces what the engine knows of the application.
void SetApplicationInfo(ApplicationInfo info);
/// Empty fields until the application sets them.
[[nodiscard]] const ApplicationInfo& GetApplicationInfo();

}  // namespace engine

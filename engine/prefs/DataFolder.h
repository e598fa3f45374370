// Where the player's save lives: the platform's per-user data folder named by the application
// (ApplicationInfo), or a folder given on the command line. The folder is created when missing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DataFolderResult {
    std::filesystem::path path;  // absolute; empty on error
    std::string error;           // names the folder and the reason
};

/// `overrideDir` when not empty (created with its parents), otherwise the per-user data folder.
[[nodiscard]] DataFolderResult OpenDataFolder(std::string_view overrideDir);

}  // namespace engine

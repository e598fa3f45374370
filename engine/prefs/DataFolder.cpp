/*
 * Settles on one absolute folder for the save and makes sure it exists. An empty override goes to
 * the platform's location, anything else to OverrideFolder; both report trouble as text beside an
 * empty path.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/core/ApplicationInfo.h"

#include <SDL.h>
#include <fmt/format.h>

#include <system_error>

namespace engine {

namespace {
DataFolderResult UserDataFolder() {
    const ApplicationInfo& info = GetApplicationInfo();
    if (info.organisation.empty() || info.dataFolder.empty())
        return {{}, "the application has not named its per-user data folder"};
    // SDL finds the platform's convention (XDG_DATA_HOME or ~/.local/share on Linux) and creates
    // the folder; it needs no SDL_Init.
    char* folder = SDL_GetPrefPath(info.organisation.c_str(), info.dataFolder.c_str());
    if (!folder) return {{}, fmt::format("cannot find or create the per-user data folder: {}", SDL_GetError())};
    std::filesystem::path path(folder);
    // The path holds its own copy of the characters, so SDL's buffer can be released here.
    SDL_free(folder);
    return {path, {}};
}

DataFolderResult OverrideFolder(std::string_view dir) {
    std::error_code ec;
    // Resolved against the current directory now: "saves" started from /home/p becomes
    // /home/p/saves and stays that if the directory changes later.
    const std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(dir), ec);
    if (ec) return {{}, fmt::format("cannot use the data folder {}: {}", dir, ec.message())};
    std::filesystem::create_directories(path, ec);
    if (ec) return {{}, fmt::format("cannot create the data folder {}: {}", path.string(), ec.message())};
    // A query that fails also gives false, so only a confirmed directory is returned.
    if (!std::filesystem::is_directory(path, ec))
        return {{}, fmt::format("the data folder {} is not a folder", path.string())};
    return {path, {}};
}
}  // namespace

DataFolderResult OpenDataFolder(std::string_view overrideDir) {
    return overrideDir.empty() ? UserDataFolder() : OverrideFolder(overrideDir);
}

}  // namespace engine

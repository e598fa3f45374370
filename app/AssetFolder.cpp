/*
 * Picks the folder the game reads its content from. AssetCandidates turns the flag, the
 * environment variable or the built-in locations into an ordered list; SearchAssetFolders walks
 * that list and returns the first folder in which Lacks finds nothing missing. A search that finds
 * none is reported as text in the result's error, with one reason per folder tried, and the
 * result's folder stays empty.
 */
#include "app/AssetFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace app {

namespace {

constexpr const char* kEnvironment = "CROWDRUNNER_ASSETS";

/// Why `folder` cannot serve, or empty when it can.
std::string Lacks(const std::filesystem::path& folder) {
    // The error_code overloads keep an unreadable path from throwing; it simply counts as missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
    std::string missing;
    for (std::string_view entry : RequiredAssetEntries()) {
        if (std::filesystem::exists(folder / entry, ec)) continue;
        // With Config and Sounds absent this builds "lacks Config, Sounds".
        missing += missing.empty() ? "lacks " : ", ";
        missing += entry;
    }
    return missing;
}

std::filesystem::path ExecutableFolder() {
    // SDL reads /proc/self/exe on Linux and needs no SDL_Init.
    char* base = SDL_GetBasePath();
    // The empty path tells AssetCandidates to leave out the installed folder.
    if (!base) return {};
    std::filesystem::path folder(base);
    // SDL hands over ownership of the string; the path above already holds its own copy.
    SDL_free(base);
    return folder;
}

}  // namespace

const std::vector<std::string_view>& RequiredAssetEntries() {
    static const std::vector<std::string_view> entries = {"ProjectSettings.json", "Scenes/Boot.json", "Config",
                                                          "Prefabs", "Image", "Sounds"};
    return entries;
}

AssetFolderResult SearchAssetFolders(const std::vector<AssetCandidate>& candidates) {
    std::string tried;
    for (const AssetCandidate& candidate : candidates) {
        const std::string lacks = Lacks(candidate.folder);
        if (lacks.empty()) {
            std::error_code ec;
            std::filesystem::path folder = std::filesystem::weakly_canonical(candidate.folder, ec);
            // If the path cannot be resolved, the folder is still usable as it was given.
            return {ec ? candidate.folder : folder, {}};
        }
        tried += fmt::format("\n  {} ({}): {}", candidate.folder.string(), candidate.origin, lacks);
    }
    if (candidates.empty()) tried = "\n  (no folder to try)";
    return {{}, fmt::format("no usable asset folder; tried:{}\n"
                            "point --assets DIR or {} at the game's assets folder",
                            tried, kEnvironment)};
}

std::vector<AssetCandidate> AssetCandidates(std::string_view flag) {
    if (!flag.empty()) return {{std::filesystem::path(flag), "--assets"}};
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv(kEnvironment); env && *env) return {{std::filesystem::path(env), kEnvironment}};
    std::vector<AssetCandidate> candidates;
    if (const std::filesystem::path exe = ExecutableFolder(); !exe.empty())
        candidates.push_back({(exe / ".." / "share" / "crowdrunner" / "assets").lexically_normal(), "installed"});
#ifdef CROWDRUNNER_SOURCE_ASSETS
    candidates.push_back({std::filesystem::path(CROWDRUNNER_SOURCE_ASSETS), "source tree"});
#endif
    return candidates;
}

}  // namespace app

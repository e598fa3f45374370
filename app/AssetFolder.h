// Where the game's content is read from. An installed game finds it beside its executable
// (`bin/../share/crowdrunner/assets`); a developer build falls back to the source tree's
// `assets/`; the command line or the environment may point anywhere else.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// A folder to look in, and where the choice came from ("--assets", "CROWDRUNNER_ASSETS", ...).
struct AssetCandidate {
    std::filesystem::path folder;
    std::string origin;
};

struct AssetFolderResult {
    std::filesystem::path folder;  // empty on error
    std::string error;             // names every folder tried and what it lacked
};

/// The files and folders without which the game cannot boot.
[[nodiscard]] const std::vector<std::string_view>& RequiredAssetEntries();

/// The first candidate holding every required entry.
[[nodiscard]] AssetFolderResult SearchAssetFolders(const std::vector<AssetCandidate>& candidates);

/// The folders in the order they are tried: a folder named with `--assets` (`flag`), else one
/// named by `CROWDRUNNER_ASSETS`, is the only one tried, so a mistyped choice never falls back
/// silently to another copy of the content; otherwise the installed folder beside the
/// executable, then the source tree when this is a developer build.
[[nodiscard]] std::vector<AssetCandidate> AssetCandidates(std::string_view flag);

}  // namespace app

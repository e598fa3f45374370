// Keeps a damaged file for inspection instead of deleting it: the file and its companions
// (such as SQLite's -wal and -shm files) are renamed side by side to "<name>.corrupt-<time>".
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MoveAsideResult {
    std::filesystem::path movedTo;                 // the file's new name; empty if it stayed
    std::vector<std::filesystem::path> companions;  // new names of the companions that existed
    std::string error;                             // empty on success; names the paths and the reason
};

/// Renames `file` to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (with "-2", "-3" … when that name is
/// taken) and every existing "<file><suffix>" to "<new name><suffix>", so the set still opens
/// together. Nothing is deleted or overwritten.
[[nodiscard]] MoveAsideResult MoveFileAside(const std::filesystem::path& file,
                                            std::initializer_list<std::string_view> companionSuffixes);

}  // namespace engine

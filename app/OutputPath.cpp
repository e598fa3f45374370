/*
 * Judges from the file system as it stands whether a picture could be written to a path, and
 * returns an empty string for yes or the reason for no, creating nothing itself.
 */
#include "app/OutputPath.h"

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace app {

std::string CheckOutputPath(std::string_view file) {
    const std::filesystem::path path{std::string(file)};
    if (path.empty() || !path.has_filename()) return fmt::format("\"{}\" is not a file name", file);
    if (path.is_relative()) {
        // Resolves the dots as text first: "a/../b.png" becomes "b.png" and passes, while
        // "a/../../b.png" becomes "../b.png" and is refused.
        const std::filesystem::path normal = path.lexically_normal();
        if (normal.empty() || *normal.begin() == "..")
            return fmt::format("\"{}\" climbs out of the working directory; give a path inside it or an absolute one", file);
    }
    // The folders that do not exist yet are made when the picture is written, so the nearest
    // one that does exist decides.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    while (!folder.empty() && !std::filesystem::exists(folder, ec) && folder != folder.root_path()) folder = folder.parent_path();
    if (!std::filesystem::is_directory(folder, ec)) return fmt::format("\"{}\": {} is not a folder", file, folder.string());
    // Adding an entry to a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return fmt::format("\"{}\": the folder {} cannot be written", file, folder.string());
    // An existing plain file passes; a folder named without a trailing slash gets this far and is
    // refused.
    if (std::filesystem::is_directory(path, ec)) return fmt::format("\"{}\" is a folder", file);
    return {};
}

}  // namespace app

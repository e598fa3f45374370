/*
 * Renames a file to a timestamped name beside it and takes its companions, named by adding a
 * suffix to the file's name, along under matching names. The main file moves first, and if that
 * fails nothing has moved. If a companion fails, the earlier moves stand and the result lists them
 * next to the error.
 */
#include "engine/prefs/MoveAside.h"

#include <fmt/format.h>

#include <ctime>
#include <system_error>

namespace engine {

namespace {
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // Does not follow links, so a dangling symlink counts as taken. A lookup that fails for
    // another reason, such as missing permission, also counts as taken.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool NameIsFree(const std::filesystem::path& target, std::initializer_list<std::string_view> suffixes) {
    if (Exists(target)) return false;
    for (std::string_view suffix : suffixes)
        if (Exists(WithSuffix(target, suffix))) return false;
    return true;
}
}  // namespace

MoveAsideResult MoveFileAside(const std::filesystem::path& file,
                              std::initializer_list<std::string_view> companionSuffixes) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + Timestamp());
    std::filesystem::path target = base;
    // The name must be free for the companions too, as a POSIX rename silently replaces an
    // existing file. A second move within the same second gets "-2", then "-3", each added to base
    // rather than stacked.
    for (int n = 2; !NameIsFree(target, companionSuffixes); ++n) target = WithSuffix(base, fmt::format("-{}", n));

    MoveAsideResult result;
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        result.error = fmt::format("cannot move {} to {}: {}", file.string(), target.string(), ec.message());
        return result;
    }
    result.movedTo = target;
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        // Companions are optional, so a missing one is not an error.
        if (!Exists(companion)) continue;
        const std::filesystem::path companionTarget = WithSuffix(target, suffix);
        std::filesystem::rename(companion, companionTarget, ec);
        if (ec) {
            result.error = fmt::format("moved {} to {} but cannot move {} to {}: {}", file.string(), target.string(),
                                       companion.string(), companionTarget.string(), ec.message());
            return result;
        }
        result.companions.push_back(companionTarget);
    }
    return result;
}

}  // namespace engine

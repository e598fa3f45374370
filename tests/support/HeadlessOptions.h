// The command line of a headless test run of the whole game: no window, its own save folder,
// a fixed number of frames and a seed, so the run repeats.
#pragma once

#include "app/CommandLine.h"

#include <cstdint>
#include <filesystem>

namespace testsupport {

[[nodiscard]] app::Options HeadlessOptions(const std::filesystem::path& dataDir, int frames, std::uint32_t seed);

}  // namespace testsupport

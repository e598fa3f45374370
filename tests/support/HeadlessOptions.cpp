/*
 * Sets just the fields that a repeatable windowless run needs; the rest keep the defaults of
 * app::Options.
 */
#include "support/HeadlessOptions.h"

namespace testsupport {

app::Options HeadlessOptions(const std::filesystem::path& dataDir, int frames, std::uint32_t seed) {
    app::Options options;
    options.headless = true;
    options.frames = frames;
    options.seed = seed;
    options.dataDir = dataDir.string();
    return options;
}

}  // namespace testsupport

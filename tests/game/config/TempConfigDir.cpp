/*
 * Creates a folder of its own for each object, points Resources at it, and on destruction points
 * Resources back at the project's assets.
 */
#include "TempConfigDir.h"

#include "engine/resources/Resources.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace {
// Together with the process id this keeps folder names apart, within one run and between test
// processes running together.
int gFolderCount = 0;
}

TempConfigDir::TempConfigDir()
    : root_(std::filesystem::temp_directory_path() /
            ("crowdrunner_config_" + std::to_string(getpid()) + "_" + std::to_string(++gFolderCount))) {
    std::filesystem::create_directories(root_ / "Config");
    engine::Resources::SetRoot(root_);
}

TempConfigDir::~TempConfigDir() {
    engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR);
    // With an error_code a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempConfigDir::Write(std::string_view name, std::string_view text) const {
    std::ofstream out(root_ / "Config" / (std::string(name) + ".json"), std::ios::binary);
    out << text;
}

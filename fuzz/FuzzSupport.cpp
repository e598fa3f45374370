#include "FuzzSupport.h"

#include "engine/RegisterTypes.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/RegisterTypes.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {
// Every target reads content as the game does, with the engine's and the game's types
// registered; the targets link this file, so a static initialiser may do it before the fuzzer's
// main.
const bool kTypesRegistered = (engine::RegisterTypes(), game::RegisterTypes(), true);
}  // namespace

namespace fuzz {

void SilenceLog() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

void UseShippedAssets() { engine::Resources::SetRoot(CROWDRUNNER_ASSET_DIR); }

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

const std::filesystem::path& ScratchAssets() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("crowdrunner-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchAssets(), ec);
        });
        return path;
    }();
    return folder;
}

void PutAsset(const std::filesystem::path& relative, std::string_view text) {
    const std::filesystem::path file = ScratchAssets() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    engine::Resources::SetRoot(ScratchAssets());
}

}  // namespace fuzz

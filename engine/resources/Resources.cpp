#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = CROWDRUNNER_ASSET_DIR;
    return root;
}

std::map<std::string, std::shared_ptr<TextAsset>, std::less<>>& TextCache() {
    static std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> cache;
    return cache;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    TextCache().clear();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    auto& cache = TextCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::filesystem::path base = RootPath() / std::string(path);
    for (const char* ext : {".json", ".txt", ""}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error("Resources: cannot read \"{}\"", file.string());
            return nullptr;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        auto asset = std::make_shared<TextAsset>();
        asset->path = std::string(path);
        asset->text = buffer.str();
        cache.emplace(std::string(path), asset);
        return asset;
    }
    Log::Error("Resources: no text asset at \"{}\" (looked under {})", path, RootPath().string());
    return nullptr;
}

void Resources::UnloadUnusedAssets() {
    auto& cache = TextCache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1) it = cache.erase(it);
        else ++it;
    }
}

}  // namespace engine

// Loads content by path under the asset folder ("Config/ShopData" -> assets/Config/ShopData.json),
// caches it, and drops what nothing references any more.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // as it was loaded, without extension
};

/// A JSON or text file.
class TextAsset final : public Asset {
public:
    std::string text;
};

class Resources {
public:
    /// Folder holding the assets; defaults to the source tree's assets/.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    /// A text asset: `path` + ".json", else `path` + ".txt", else `path` as given. Null (and an
    /// error naming the path) when none exists.
    [[nodiscard]] static std::shared_ptr<TextAsset> LoadText(std::string_view path);

    /// Forgets cached assets that nothing else holds.
    static void UnloadUnusedAssets();
};

}  // namespace engine

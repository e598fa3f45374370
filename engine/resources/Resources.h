// Loads content by path under the asset folder ("Config/ShopData" -> assets/Config/ShopData.json,
// "Image/coin" -> assets/Image/coin.png), caches it, and drops what nothing references any more.
// Each asset type registers a loader with the extensions it reads; the engine registers text,
// prefabs, scenes, sprites and sound clips, and other folders may add their own types the same
// way. This folder owns loading and the prefab machinery; it knows nothing of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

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

/// The file a loader is asked to read.
struct AssetFile {
    std::filesystem::path file;  // on disk
    std::string path;            // asset path, without extension
    std::string name;            // path with the extension found, for messages ("Prefabs/Gun.json")

    /// Reads the whole file; logs an error naming it and returns false when it cannot.
    [[nodiscard]] bool ReadBytes(std::vector<std::uint8_t>& out) const;
    [[nodiscard]] bool ReadText(std::string& out) const;
};

class Resources {
public:
    /// Builds an asset from its file; returns null after logging why it could not.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetFile&)>;

    /// Folder holding the assets, which the application finds; until then paths are read from
    /// the working folder. Clears the cache and forgets the files that failed to load.
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    /// The asset of type `T` at `path` (no extension), from the cache when already loaded.
    /// Null, with an error naming the path, when there is no such file or it cannot be read.
    /// A file that failed to load is not tried again (nor reported again) until SetRoot.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), path));
    }
    /// A text asset: `path` + ".json", else `path` + ".txt", else `path` as given.
    [[nodiscard]] static std::shared_ptr<TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }

    /// Whether a file for an asset of type `T` exists at `path`, without loading it.
    template <typename T>
    [[nodiscard]] static bool Exists(std::string_view path) {
        return ExistsAsset(typeid(T), path);
    }
    /// The word used for `T` in messages ("sprite", "prefab").
    template <typename T>
    [[nodiscard]] static std::string_view KindName() {
        return KindNameOf(typeid(T));
    }

    /// Forgets cached assets that nothing else holds (and, in turn, what only they held).
    static void UnloadUnusedAssets();
    /// Whether an asset of type `T` at `path` is in the cache.
    template <typename T>
    [[nodiscard]] static bool IsCached(std::string_view path) {
        return IsCachedAsset(typeid(T), path);
    }

    /// Makes `T` loadable: its files end in one of `extensions` (tried in order; "" is the
    /// path as given) and `loader` reads them. `kind` names the type in messages.
    template <typename T>
    static void RegisterType(std::string kind, std::vector<std::string> extensions, Loader loader) {
        RegisterTypeRaw(typeid(T), std::move(kind), std::move(extensions), std::move(loader));
    }

private:
    static std::shared_ptr<Asset> LoadAsset(std::type_index type, std::string_view path);
    static bool ExistsAsset(std::type_index type, std::string_view path);
    static bool IsCachedAsset(std::type_index type, std::string_view path);
    static std::string_view KindNameOf(std::type_index type);
    static void RegisterTypeRaw(std::type_index type, std::string kind, std::vector<std::string> extensions, Loader loader);
};

}  // namespace engine

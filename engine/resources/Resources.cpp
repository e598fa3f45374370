/*
 * Turns an asset path into a loaded object: finds the file by the extensions registered for the
 * type, runs that type's loader and keeps the result. All of it works on one process-wide State. A
 * request tries the cache, then the keys known to have failed, then the type table and the disk,
 * and only then the loader. A loader may ask for further assets, so loads nest and the list of
 * loads in progress works as a stack. A type has to be registered before it is loaded, and since
 * nothing here locks, calls must not overlap between threads.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/AssetLoaders.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

namespace engine {

namespace {

struct TypeEntry {
    std::string kind;
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

// Borrowed form of OwnedKey for lookups, so that a cache hit builds no string. It must not outlive
// the path it views.
struct CacheKey {
    std::type_index type;
    std::string_view path;
};

// Being transparent lets the containers compare a CacheKey with a stored OwnedKey directly. Both
// must order the same way, or lookups would miss stored entries.
struct CacheOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
        // The type takes part in the key, so one path can be cached under two asset types at once.
        if (a.type != b.type) return a.type < b.type;
        return std::string_view(a.path) < std::string_view(b.path);
    }
};

struct OwnedKey {
    std::type_index type;
    std::string path;
};

struct State {
    std::filesystem::path root;
    std::unordered_map<std::type_index, TypeEntry> types;
    std::map<OwnedKey, std::shared_ptr<Asset>, CacheOrder> cache;
    // Assets being loaded right now: a prefab nesting itself would otherwise recurse forever.
    std::vector<OwnedKey> loading;
    // Files whose loader failed: a broken image asked for every frame is reported once, not
    // decoded and logged again each time.
    std::set<OwnedKey, CacheOrder> failed;
};

// Built on the first call, so a type can be registered however early in start-up that happens.
State& S() {
    static State state;
    return state;
}

const TypeEntry* FindType(std::type_index type) {
    auto& types = S().types;
    auto it = types.find(type);
    return it == types.end() ? nullptr : &it->second;
}

// The first extension with a regular file wins, so their order is a priority: with .json before
// .txt, a folder holding both yields the .json.
bool FindFile(const TypeEntry& entry, std::string_view path, AssetFile& out) {
    const std::filesystem::path base = S().root / std::string(path);
    for (const std::string& ext : entry.extensions) {
        std::filesystem::path file = base;
        // Appends rather than replacing an extension, so a dot in the path survives: "Image/v1.2"
        // becomes "Image/v1.2.png".
        file += ext;
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        out.file = std::move(file);
        out.path = std::string(path);
        out.name = std::string(path) + ext;
        return true;
    }
    return false;
}

std::string LookedFor(const TypeEntry& entry, std::string_view path) {
    std::string list;
    for (const std::string& ext : entry.extensions) {
        if (!list.empty()) list += ", ";
        list += ext.empty() ? std::string(path) : std::string(path) + ext;
    }
    return list;
}

}  // namespace

namespace {
// The whole file in one read of its size, not a character at a time.
template <typename Container>
bool ReadWhole(const AssetFile& asset, Container& out) {
    // Opened at the end, so the position is the size; binary mode keeps that equal to the bytes
    // read.
    std::ifstream in(asset.file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || !in.seekg(0)) {
        Log::Error("Resources: cannot read \"{}\"", asset.name);
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with an empty container.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        Log::Error("Resources: cannot read \"{}\" ({} of {} bytes)", asset.name, in.gcount(), size);
        return false;
    }
    return true;
}
}  // namespace

bool AssetFile::ReadBytes(std::vector<std::uint8_t>& out) const { return ReadWhole(*this, out); }
bool AssetFile::ReadText(std::string& out) const { return ReadWhole(*this, out); }

// Cached and failed keys are relative to the root, so neither means anything under a new one.
// Registered types stay, and so do assets still held elsewhere.
void Resources::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    S().cache.clear();
    S().failed.clear();
}

const std::filesystem::path& Resources::Root() { return S().root; }

void Resources::RegisterTypeRaw(std::type_index type, std::string kind, std::vector<std::string> extensions,
                                Loader loader) {
    S().types.insert_or_assign(type, TypeEntry{std::move(kind), std::move(extensions), std::move(loader)});
}

std::string_view Resources::KindNameOf(std::type_index type) {
    const TypeEntry* entry = FindType(type);
    return entry ? std::string_view(entry->kind) : std::string_view("asset");
}

// Only a loader's failure is remembered. An unregistered type or a missing file is looked up, and
// logged, again on each call, so a file added later is found.
std::shared_ptr<Asset> Resources::LoadAsset(std::type_index type, std::string_view path) {
    State& s = S();
    if (auto it = s.cache.find(CacheKey{type, path}); it != s.cache.end()) return it->second;
    if (s.failed.contains(CacheKey{type, path})) return nullptr;
    const TypeEntry* entry = FindType(type);
    if (!entry) {
        Log::Error("Resources: cannot load \"{}\": no loader is registered for its asset type", path);
        return nullptr;
    }
    AssetFile file;
    if (!FindFile(*entry, path, file)) {
        Log::Error("Resources: no {} at \"{}\" (looked for {} under {})", entry->kind, path, LookedFor(*entry, path),
                   s.root.string());
        return nullptr;
    }
    const bool reentered = std::any_of(s.loading.begin(), s.loading.end(),
                                       [&](const OwnedKey& k) { return k.type == type && k.path == path; });
    if (reentered) {
        std::string chain;
        // If A nests B and B nests A, the list holds A and B when A is asked for again, and the
        // message shows "A" -> "B" -> "A".
        for (const OwnedKey& k : s.loading) chain += "\"" + k.path + "\" -> ";
        Log::Error("Resources: {} \"{}\" refers back to itself while loading ({}\"{}\")", entry->kind, path, chain, path);
        return nullptr;
    }
    s.loading.push_back({type, std::string(path)});
    // Copy the loader: a loader may register types, which can rehash the table.
    const Loader loader = entry->loader;
    std::shared_ptr<Asset> asset = loader(file);
    s.loading.pop_back();
    if (!asset) {
        s.failed.insert(OwnedKey{type, std::string(path)});
        return nullptr;
    }
    // Set here for every type, so loaders need not fill it in.
    asset->path = std::string(path);
    s.cache.insert_or_assign(OwnedKey{type, std::string(path)}, asset);
    return asset;
}

// A cached asset counts even if its file has since gone, and a file whose loader failed still
// exists. An unregistered type gives false without an error.
bool Resources::ExistsAsset(std::type_index type, std::string_view path) {
    if (S().cache.contains(CacheKey{type, path})) return true;
    const TypeEntry* entry = FindType(type);
    AssetFile file;
    return entry && FindFile(*entry, path, file);
}

bool Resources::IsCachedAsset(std::type_index type, std::string_view path) {
    return S().cache.contains(CacheKey{type, path});
}

void Resources::UnloadUnusedAssets() {
    auto& cache = S().cache;
    // Dropping a prefab can leave the prefabs it nested unreferenced: sweep until nothing moves.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of one is the cache's own reference. If B nests A and A sorts first, the
            // first pass keeps A and drops B, the second drops A, and the third finds nothing and
            // ends the loop.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
}

void RegisterTextAssets() {
    Resources::RegisterType<TextAsset>("text asset", {".json", ".txt", ""}, [](const AssetFile& file) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<TextAsset>();
        if (!file.ReadText(asset->text)) return nullptr;
        return asset;
    });
}

}  // namespace engine

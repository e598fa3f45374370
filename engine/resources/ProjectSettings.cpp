/*
 * Turns the settings JSON into two name lists and a collision table, then hands them to the world
 * and to physics. Both lists are read into locals first, so a file that cannot be used returns
 * before any shared table has changed. Collision pairs come last because they are given by name
 * and are resolved to positions in the finished layer list.
 */
#include "engine/resources/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// Layers index bit masks (camera culling, collision tables).
constexpr std::size_t kMaxLayers = 32;
constexpr const char* kIgnoredPairsKey = "ignoreLayerCollisions";

// Puts `first` at index 0, then adds the valid, distinct names in file order. A bad entry is
// logged and takes no slot, so later names move down: ["Default", "", "Water"] gives Water index
// 1. False only when the key is absent or is not a list.
bool ReadNames(const Json& json, const char* key, const char* first, const std::string& file,
               std::vector<std::string>& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        Log::Error("{}: \"{}\" must be a list of names", file, key);
        return false;
    }
    out.push_back(first);
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& name = (*it)[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            Log::Error("{}: {}[{}] must be a name", file, key, i);
            continue;
        }
        const std::string& text = name.get_ref<const std::string&>();
        // The file may spell out the built-in name as its first entry, so ["Default", "Water"] and
        // ["Water"] both give Water index 1. Anywhere else it reaches the duplicate check below
        // and is reported.
        if (text == first && out.size() == 1 && i == 0) continue;
        if (std::find(out.begin(), out.end(), text) != out.end()) {
            Log::Error("{}: {}[{}] \"{}\" is listed {}", file, key, i, text,
                       text == first ? "but must come first" : "twice");
            continue;
        }
        out.push_back(text);
    }
    return true;
}

// The table is the whole truth: pairs not listed collide, whatever an earlier load said.
// A pair naming an unknown layer is dropped with an error; the others still apply.
void ApplyLayerCollisions(const Json& json, const std::string& file, const std::vector<std::string>& layers) {
    // Starting `b` at `a` visits each unordered pair once, a layer paired with itself included.
    for (int a = 0; a < Physics::kMaxLayers; ++a)
        for (int b = a; b < Physics::kMaxLayers; ++b) Physics::IgnoreLayerCollision(a, b, false);
    auto it = json.find(kIgnoredPairsKey);
    if (it == json.end()) return;
    if (!it->is_array()) {
        Log::Error("{}: \"{}\" must be a list of [layer, layer] pairs", file, kIgnoredPairsKey);
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& pair = (*it)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error("{}: {}[{}] must be a pair of layer names", file, kIgnoredPairsKey, i);
            continue;
        }
        // -1 marks a side that was not found. Both sides are looked up before deciding, so a pair
        // with two unknown names logs both.
        int index[2] = {-1, -1};
        for (int side = 0; side < 2; ++side) {
            const std::string& name = pair[side].get_ref<const std::string&>();
            auto found = std::find(layers.begin(), layers.end(), name);
            if (found == layers.end()) Log::Error("{}: {}[{}] names the unknown layer \"{}\"", file, kIgnoredPairsKey, i, name);
            else index[side] = static_cast<int>(found - layers.begin());
        }
        if (index[0] >= 0 && index[1] >= 0) Physics::IgnoreLayerCollision(index[0], index[1], true);
    }
}

}  // namespace

bool LoadProjectSettings() {
    auto asset = Resources::LoadText("ProjectSettings");
    if (!asset) return false;
    const std::string file = "ProjectSettings.json";
    Json json;
    if (!ParseJson(asset->text, file, json)) return false;
    if (!json.is_object()) {
        Log::Error("{}: expected an object with \"tags\" and \"layers\"", file);
        return false;
    }
    std::vector<std::string> tags, layers;
    if (!ReadNames(json, "tags", "Untagged", file, tags) || !ReadNames(json, "layers", "Default", file, layers))
        return false;
    // The cut comes before the pairs are applied, so a pair naming a dropped layer is reported as
    // unknown instead of producing an index of 32 or more.
    if (layers.size() > kMaxLayers) {
        Log::Error("{}: {} layers listed; at most {} fit a layer mask, the rest are dropped", file, layers.size(), kMaxLayers);
        layers.resize(kMaxLayers);
    }
    ApplyLayerCollisions(json, file, layers);
    World::Current().SetTagsAndLayers(std::move(tags), std::move(layers));
    return true;
}

}  // namespace engine

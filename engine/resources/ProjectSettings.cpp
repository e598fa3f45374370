#include "engine/resources/ProjectSettings.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// Layers index bit masks (camera culling, collision tables).
constexpr std::size_t kMaxLayers = 32;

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
    if (layers.size() > kMaxLayers) {
        Log::Error("{}: {} layers listed; at most {} fit a layer mask, the rest are dropped", file, layers.size(), kMaxLayers);
        layers.resize(kMaxLayers);
    }
    World::Current().SetTagsAndLayers(std::move(tags), std::move(layers));
    return true;
}

}  // namespace engine

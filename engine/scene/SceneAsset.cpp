/*
 * Turns the text of a scene file into a SceneAsset and registers that loader for .json files. The
 * text is parsed to JSON, the optional settings block is decoded through a field reader that
 * resolves no nodes, and the roots are compiled into prefab nodes. Text that cannot be read or
 * parsed yields null; an unknown top-level key or roots that are not a list are only logged, and
 * the scene still loads.
 */
#include "engine/scene/SceneAsset.h"

#include "engine/core/Log.h"
#include "engine/resources/JsonFile.h"

#include <filesystem>

namespace engine {

namespace {

/// Reads the settings block, which refers to no nodes.
class SettingsReader final : public FieldReader {
public:
    explicit SettingsReader(const std::string& file) : FieldReader(false), file_(file) {}

protected:
    bool LocateNode(std::string_view, GameObject*&) override { return false; }
    bool DeclaresComponent(std::string_view, const std::function<bool(const TypeInfo&)>&) override { return false; }
    std::string Where() const override { return file_ + ": settings"; }

private:
    // Refers to the caller's string, which must outlive the reader.
    const std::string& file_;
};

std::shared_ptr<Asset> LoadScene(const AssetFile& file) {
    std::string text;
    if (!file.ReadText(text)) return nullptr;
    Json json;
    if (!ParseJson(text, file.name, json)) return nullptr;
    auto scene = std::make_shared<SceneAsset>();
    scene->content.file = file.name;
    const Json* roots = &json;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items())
            if (key != "settings" && key != "roots") Log::Error("{}: unknown key \"{}\" (a scene has settings and roots)", file.name, key);
        if (auto it = json.find("settings"); it != json.end()) {
            SettingsReader reader(file.name);
            FieldCodec<SceneSettings>::Read(*it, scene->settings, reader);
        }
        auto it = json.find("roots");
        // An object without "roots" is accepted silently: the null pointer skips both the type
        // check and the compile, leaving a scene with no nodes.
        roots = it == json.end() ? nullptr : &*it;
    }
    if (roots && !roots->is_array()) {
        Log::Error("{}: the scene's roots must be a list of nodes", file.name);
        roots = nullptr;
    }
    if (roots)
        scene->content.roots = CompilePrefabNodes(*roots, file.name, "GameObject");
    return scene;
}

}  // namespace

void RegisterSceneAssets() { Resources::RegisterType<SceneAsset>("scene", {".json"}, &LoadScene); }

}  // namespace engine

#include "game/ui/ViewPreloader.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
constexpr std::string_view kViewFolder = "Prefabs/UI/";
constexpr std::string_view kPictureFolder = "Image";
}  // namespace

const std::vector<std::string>& ViewPreloader::Views() {
    static const std::vector<std::string> views{"GameOverUI",  "BoxUI",     "GameUI",     "StartGameAwardUI",
                                                "SkillChooseUI", "GiftOpenUI", "RewardUI",   "ShopUI",
                                                "RouletteUI",  "SettingUI", "LoadingAdUI"};
    return views;
}

void ViewPreloader::Plan() {
    _planned = true;
    for (const std::string& view : Views()) _queue.push_back({true, std::string(kViewFolder) + view});
    // Every picture file, in name order; those a view names come up earlier, right after it.
    std::vector<std::string> pictures;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root() / kPictureFolder, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
        pictures.push_back(std::string(kPictureFolder) + "/" + entry.path().stem().string());
    }
    std::sort(pictures.begin(), pictures.end());
    for (std::string& picture : pictures) _queue.push_back({false, std::move(picture)});
}

void ViewPreloader::QueuePictures(const engine::PrefabNode& node, std::vector<std::string>& pictures) const {
    for (const engine::PrefabComponent& component : node.components)
        for (const engine::PrefabField& field : component.fields)
            if (field.field && field.field->name() == "sprite" && field.value.is_string())
                pictures.push_back(field.value.get<std::string>());
    if (node.nested) QueuePictures(node.nested->root(), pictures);
    for (const engine::PrefabNode& child : node.children) QueuePictures(child, pictures);
}

bool ViewPreloader::Step() {
    if (!_planned) Plan();
    // Already read (a picture a view named, or one the game loaded itself) costs no frame.
    while (_next < _queue.size()) {
        const Pending pending = _queue[_next++];
        if (pending.view) {
            if (!engine::Resources::Exists<engine::Prefab>(pending.path)) continue;
            std::shared_ptr<engine::Prefab> view = engine::Resources::Load<engine::Prefab>(pending.path);
            if (!view) continue;
            std::vector<std::string> pictures;
            for (const engine::PrefabNode& root : view->roots) QueuePictures(root, pictures);
            std::vector<Pending> named;
            for (std::string& picture : pictures) named.push_back({false, std::move(picture)});
            _queue.insert(_queue.begin() + static_cast<std::ptrdiff_t>(_next), named.begin(), named.end());
            _kept.push_back(std::move(view));
            return !Done();
        }
        if (!engine::Resources::Exists<engine::Sprite>(pending.path)) continue;
        const bool cached = engine::Resources::IsCached<engine::Sprite>(pending.path);
        std::shared_ptr<engine::Sprite> picture = engine::Resources::Load<engine::Sprite>(pending.path);
        if (!picture) continue;
        if (std::find(_kept.begin(), _kept.end(), picture) == _kept.end()) _kept.push_back(std::move(picture));
        if (!cached) return !Done();
    }
    return false;
}

#include "game/ui/ViewPreloader.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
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

ViewPreloader::ViewPreloader(std::vector<std::string> views) : _views(std::move(views)), _everyPicture(false) {}

void ViewPreloader::Plan() {
    _planned = true;
    for (const std::string& view : _everyPicture ? Views() : _views)
        _queue.push_back({true, std::string(kViewFolder) + view});
    if (!_everyPicture) return;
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

bool ViewPreloader::ReadView(const std::string& path) {
    if (!engine::Resources::Exists<engine::Prefab>(path)) return false;
    std::shared_ptr<engine::Prefab> view = engine::Resources::Load<engine::Prefab>(path);
    if (!view) return false;
    std::vector<std::string> pictures;
    for (const engine::PrefabNode& root : view->roots) QueuePictures(root, pictures);
    std::vector<Pending> named;
    for (std::string& picture : pictures) named.push_back({false, std::move(picture)});
    // Read ahead of a first showing, a view's pictures come right after it; read for a showing
    // soon, every template comes first, so that one step parses them all.
    const auto at = _everyPicture ? _queue.begin() + static_cast<std::ptrdiff_t>(_next) : _queue.end();
    _queue.insert(at, named.begin(), named.end());
    _kept.push_back(std::move(view));
    return true;
}

bool ViewPreloader::Step(std::size_t pixels) {
    if (!_planned) Plan();
    // Templates are read on their own: parsing one costs as much as many pictures.
    bool templates = false;
    while (_next < _queue.size() && _queue[_next].view) {
        const std::string path = _queue[_next++].path;
        templates = ReadView(path) || templates;
    }
    if (templates) return !Done();
    std::size_t decoded = 0;
    bool read = false;
    // Already read (a picture a view named, or one the game loaded itself) costs no frame.
    while (_next < _queue.size() && !_queue[_next].view) {
        const std::string& path = _queue[_next].path;
        if (!engine::Resources::Exists<engine::Sprite>(path)) {
            ++_next;
            continue;
        }
        const bool cached = engine::Resources::IsCached<engine::Sprite>(path);
        if (!cached && read && (pixels == 0 || decoded + PicturePixels(path) > pixels)) return true;
        std::shared_ptr<engine::Sprite> picture = engine::Resources::Load<engine::Sprite>(path);
        ++_next;
        if (!picture) continue;
        if (!cached) {
            read = true;
            decoded += static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height);
        }
        if (std::find(_kept.begin(), _kept.end(), picture) == _kept.end()) _kept.push_back(std::move(picture));
    }
    return !Done();
}

std::size_t ViewPreloader::PicturePixels(const std::string& path) {
    // A PNG file starts with its 8-byte signature and the IHDR chunk: length, type, then the
    // width and height as big-endian 32-bit numbers.
    std::ifstream file(engine::Resources::Root() / (path + ".png"), std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0) return 0;
    const auto number = [&header](std::size_t at) {
        return std::size_t{header[at]} << 24 | std::size_t{header[at + 1]} << 16 | std::size_t{header[at + 2]} << 8 |
               std::size_t{header[at + 3]};
    };
    return number(16) * number(20);
}

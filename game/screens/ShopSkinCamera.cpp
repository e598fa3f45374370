/*
 * Renders the chosen model into a texture that a UI image displays. Awake creates the texture and
 * binds it to the camera and the image, and Update spins the turntable. ShowModel first returns
 * what is shown to its pool, then Show spawns the next model, creating a pool on the first request
 * for a name. The layer index found in Awake ties both halves together: the camera is masked to it
 * and spawned models are moved onto it.
 */
#include "game/screens/ShopSkinCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigParse.h"
#include "game/config/Const.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

void SetLayerRecursively(engine::Transform* node, int layer) {
    node->gameObject()->SetLayer(layer);
    for (engine::Transform* child : node->children()) SetLayerRecursively(child, layer);
}

}  // namespace

void ShopSkinCamera::Reflect(engine::TypeBuilder<ShopSkinCamera>& type) {
    type.Field("ModelParent_Player", &ShopSkinCamera::ModelParent_Player)
        .Field("ModelParent_Weapon", &ShopSkinCamera::ModelParent_Weapon)
        .Field("ShowAngle", &ShopSkinCamera::ShowAngle)
        .Field("PreviewImage", &ShopSkinCamera::PreviewImage)
        .Field("Turntable", &ShopSkinCamera::Turntable)
        .Field("TurnSpeed", &ShopSkinCamera::TurnSpeed)
        .Field("TextureSize", &ShopSkinCamera::TextureSize);
}

void ShopSkinCamera::Awake() {
    SceneSingleton<ShopSkinCamera>::Awake();
    layerUI = engine::World::Current().LayerIndex("UI");
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // A side below one pixel becomes 1, so the texture gets no zero or negative size.
    const int width = std::max(1, static_cast<int>(TextureSize.x)), height = std::max(1, static_cast<int>(TextureSize.y));
    _texture = std::make_shared<engine::RenderTexture>(width, height);
    camera->targetTexture = _texture;
    // A negative index cannot be shifted by, so the camera then keeps the mask it had.
    if (layerUI >= 0) camera->cullingMask = 1u << layerUI;
    if (engine::ui::Image* image = PreviewImage.Get()) image->SetSprite(_texture->sprite());
}

void ShopSkinCamera::OnDestroy() {
    for (auto& [name, pool] : _skinPool) pool->Clear();
}

void ShopSkinCamera::Update() {
    engine::Transform* table = Turntable.Get();
    if (!table) return;
    // Wrapping keeps the angle small over a long session: at 30 degrees per second, 355 plus half
    // a second gives 370, stored as 10.
    _angle = std::fmod(_angle + TurnSpeed * engine::Time::deltaTime, 360.0f);
    table->SetLocalEulerAngles({0, _angle, 0});
}

engine::GameObject* ShopSkinCamera::ShownModel() const {
    if (engine::GameObject* player = ObjModel_Player.Get()) return player;
    return ObjModel_Weapon.Get();
}

void ShopSkinCamera::Return(engine::Ref<engine::GameObject>& model) {
    if (engine::GameObject* shown = model.Get()) {
        // The object's name is the pool key, set by Show; a shown model renamed elsewhere would
        // not find its way back.
        const auto pool = _skinPool.find(shown->name());
        if (pool != _skinPool.end()) pool->second->Despawn(shown, transform());
    }
    model = nullptr;
}

void ShopSkinCamera::ShowModel(std::string_view modelplayer, std::string_view modelweapon) {
    Return(ObjModel_Player);
    Return(ObjModel_Weapon);
    CreateSkinModel(modelplayer, modelweapon);
}

// Expects both model references to be empty, as ShowModel leaves them; called alone, it overwrites
// a reference without returning that model to its pool.
void ShopSkinCamera::CreateSkinModel(std::string_view modelplayer, std::string_view modelweapon) {
    // The table writes "0" for a model an item does not have.
    if (!Config::ConfigParse::StringIsNull(modelplayer)) ObjModel_Player = Show(modelplayer, ModelParent_Player.Get());
    else if (!Config::ConfigParse::StringIsNull(modelweapon)) ObjModel_Weapon = Show(modelweapon, ModelParent_Weapon.Get());
}

engine::GameObject* ShopSkinCamera::Show(std::string_view model, engine::Transform* parent) {
    auto pool = _skinPool.find(model);
    if (pool == _skinPool.end()) {
        const std::string path = fmt::format(fmt::runtime(Const::Path::ShopModel), model);
        // Checked before a pool is made, so an unknown name adds nothing to the map and is logged
        // on each request.
        if (!engine::Resources::Exists<engine::Prefab>(path)) {
            engine::Log::Error("Shop preview: there is no model \"{}\"", path);
            return nullptr;
        }
        pool = _skinPool.emplace(std::string(model), std::make_unique<ObjectPool>(PoolTemplate(engine::Resources::Load<engine::Prefab>(path)), 1)).first;
    }
    engine::GameObject* shown = pool->second->Spawn(parent);
    if (!shown) return nullptr;
    if (auto* agent = shown->GetComponent<engine::NavMeshAgent>()) engine::Destroy(agent);
    shown->SetName(std::string(model));
    engine::Transform* t = shown->transform();
    // Set on every spawn, so a reused model does not depend on the pose it was returned in.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles(ShowAngle);
    if (layerUI >= 0) SetLayerRecursively(t, layerUI);
    shown->SetActive(true);
    return shown;
}

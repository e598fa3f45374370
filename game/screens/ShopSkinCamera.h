// The shop's 3-D preview: a camera that draws only the render layer "UI" into a texture, which
// a UI image of the shop shows, and the one model it stands in front of that camera — a
// soldier holding his gun, or a weapon alone — lit by the level's light and slowly turning.
// Models come from "Prefabs/Shop/{name}", one pool per name, and go back to it when another
// item is shown.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/ObjectPool.h"
#include "game/core/SceneSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class ShopSkinCamera : public SceneSingleton<ShopSkinCamera> {
public:
    static void Reflect(engine::TypeBuilder<ShopSkinCamera>& type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Returns the models shown to their pools, then shows `modelplayer` or, without one,
    /// `modelweapon` ("0" or empty: none).
    void ShowModel(std::string_view modelplayer, std::string_view modelweapon);
    void CreateSkinModel(std::string_view modelplayer, std::string_view modelweapon);
    /// Kept for the shop's calls on showing and closing; the preview follows the view's own
    /// visibility.
    void SetState(bool) {}

    [[nodiscard]] engine::GameObject* ShownModel() const;
    [[nodiscard]] const std::shared_ptr<engine::RenderTexture>& previewTexture() const { return _texture; }

    engine::Ref<engine::GameObject> ObjModel_Player;
    engine::Ref<engine::GameObject> ObjModel_Weapon;
    engine::Ref<engine::Transform> ModelParent_Player;
    engine::Ref<engine::Transform> ModelParent_Weapon;
    int layerUI = -1;
    engine::Vector3 ShowAngle{0, 90, 0};

    /// The image that shows what the camera draws.
    engine::Ref<engine::ui::Image> PreviewImage;
    /// The node turned about its vertical axis, degrees per second.
    engine::Ref<engine::Transform> Turntable;
    float TurnSpeed = 30;
    /// Pixels of the picture the camera draws.
    engine::Vector2 TextureSize{512, 512};

private:
    engine::GameObject* Show(std::string_view model, engine::Transform* parent);
    void Return(engine::Ref<engine::GameObject>& model);

    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> _skinPool;
    std::shared_ptr<engine::RenderTexture> _texture;
    float _angle = 0;
};

// One item cell of the shop: the item's icon in a frame that says whether it is locked, owned or
// equipped, a lock over items that cannot be had yet, and a press that selects the item.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/config/ShopData.h"
#include "game/ui/UIButton.h"

#include <functional>

class SkinItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkinItem>& type);

    using ChooseFunc = std::function<void(const Config::ShopData*)>;

    void Start() override;

    /// Shows `shopdata` and calls `onchoose` with it when pressed.
    void SetValue(const Config::ShopData* shopdata, ChooseFunc onchoose);
    /// Lock overlay, frame and icon tint from the item's ownership and the level being played.
    void UpdateState();
    void BtnEvnt_Choose();

    engine::Ref<UIButton> BtnChoose;
    engine::Ref<engine::ui::Image> ImgBG;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::GameObject> ObjLock;

    const Config::ShopData* shopData = nullptr;
    ChooseFunc OnChooseFunc;
    Config::EShopTogType togType = Config::EShopTogType::Weapon;
    Config::EShopType buyType = Config::EShopType::Free;
};

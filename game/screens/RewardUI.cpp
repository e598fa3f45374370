/*
 * Shows one item and lets the player equip it. The static SkinID, set by a caller or by the first
 * argument of OnShow, picks the row of the shop table; the use button equips that id, and OnClose
 * sets it back to 0, so it has to be set again for the next showing.
 */
#include "game/screens/RewardUI.h"

#include "engine/core/Log.h"
#include "game/ads/GameADManager.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelManager.h"
#include "game/persistence/SkinManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <algorithm>
#include <any>

void RewardUI::OnInitialize(engine::Transform* uiRoot) {
    RewardUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void RewardUI::BindingBtnEvent() {
    if (UIButton* button = Btn_BtnUse.Get()) button->onClick.Add(this, &RewardUI::BtnEvnt_BtnUse);
    if (UIButton* button = Btn_BtnClose.Get()) button->onClick.Add(this, &RewardUI::BtnEvnt_BtnClose);
}

void RewardUI::OnShow(const UIArgs& paras) {
    // The pointer form of any_cast gives null on a type mismatch, so an argument that is not
    // exactly std::uint32_t, a plain int for instance, is ignored and SkinID stands.
    if (!paras.empty())
        if (const auto* id = std::any_cast<std::uint32_t>(&paras.front())) SetReward(*id);
    shopData = nullptr;
    engine::ui::Image* icon = Img_SkinIcon.Get();
    if (SkinID != 0) {
        shopData = Config::ConfigManger::Instance().GetData<Config::ShopData>(SkinID);
        if (!shopData) engine::Log::Error("RewardUI: the item {} is not in the shop table", SkinID);
        if (shopData && icon) {
            icon->SetSprite(CommonFunction::GetSprite(shopData->Icon));
            if (icon->sprite()) icon->SetNativeSize();
        }
    }
    if (engine::GameObject* skin = Gobj_Skin.Get()) skin->SetActive(shopData != nullptr);
    if (icon && icon->sprite()) {
        const engine::Sprite& sprite = *icon->sprite();
        // The tightest of the three limits wins. A sprite 200 wide and 400 high gets min(530/400,
        // 530/200, 2) = 1.325; one of 100 by 100 would get 5.3 and is held at 2.
        const float scale = std::min({MaxHight / static_cast<float>(sprite.height),
                                      MaxWidth / static_cast<float>(sprite.width), 2.0f});
        icon->transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
    }
}

void RewardUI::BtnEvnt_BtnUse() {
    // The item is equipped before the skins are changed, and the view closes last because closing
    // clears SkinID.
    SkinManager::Instance().SetEquip(SkinID);
    LevelManager::Instance().ChangeRoleSkin();
    LevelManager::Instance().ChangeGunSkin();
    UIManager::Instance().CloseGameUI(NAME);
}

void RewardUI::BtnEvnt_BtnClose() { UIManager::Instance().CloseGameUI(NAME); }

void RewardUI::OnClose() {
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Reward);
    SkinID = 0;
}

bool RewardUI::OnBackKey() { return PressBackButton(Btn_BtnClose.Get()); }

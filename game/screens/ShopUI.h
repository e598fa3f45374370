// The shop: weapons, soldier skins and special items in three tabs, pages of six item cells in a
// horizontal pager, the selected item turning in a 3-D preview, and the buttons the selected
// item calls for — buy for coins, buy by watching a video, free coins for a video, equip,
// unequip. Items won elsewhere (sign-in, boxes, gifts, the prize wheel) show here and are
// equipped here once owned. The shop stands in for the menu while it shows and reopens on the
// tab it was closed on.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Toggle.h"
#include "game/config/ShopData.h"
#include "game/screens/ShopGroupItem.h"
#include "game/screens/ShopUIBase.h"
#include "game/screens/SkinItem.h"
#include "game/ui/PageView_Horizontal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ShopUI : public ShopUIBase {
public:
    static constexpr std::string_view NAME = "ShopUI";
    static constexpr int SKIN_ONEPAGENUM = 6;
    /// How long the close animation plays before the view hides.
    static constexpr float CloseTime = 0.2f;
    /// The screen the shop is laid out for, in canvas units.
    static constexpr engine::Vector2 LayoutSize{720, 1280};

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void DoCloseAnimation(UIAction callback) override;
    /// A view destroyed while closing leaves no timer behind.
    void OnDestory() override;
    /// Esc does what the close button does.
    bool OnBackKey() override;

    void BindingBtnEvent();
    void TogEvnt_Weapon(bool on);
    void TogEvnt_Skin(bool on);
    void TogEvnt_Special(bool on);
    void OnChooseSkin(const Config::ShopData* data);
    void ShowPreview(const Config::ShopData* data);
    void OnChangeSkin(std::uint32_t id);
    void BtnEvnt_Last();
    void BtnEvnt_Next();
    void BtnEvnt_BtnBuyCoin();
    void BtnEvnt_BtnBuyAD();
    void BtnEvnt_BtnCoinAD();
    void Instance_eventAwardVideoSuccess(const std::string& position);
    void OnBuyNewSkin(std::uint32_t id);
    void BtnEvnt_BtnEquip();
    void BtnEvnt_BtnUnload();
    void BtnEvnt_Close();

    void UpdateList();
    void InitGroupList(int maxcount);
    void UpdateMoveState();
    void UpdateContent(int idx);
    void UpdateChooseState();
    void UpdateSkinData();
    void UpdateSkinBtnState();

    [[nodiscard]] const Config::ShopData* CurChooseSkin() const { return curChooseSkin; }
    [[nodiscard]] Config::EShopTogType CurShopTogType() const { return curShopTogType; }
    [[nodiscard]] int CurPage() const { return ContentIndex; }
    [[nodiscard]] int PageCount() const { return GroupNum; }

    static inline std::shared_ptr<engine::Sprite> Spr_Lock;
    static inline std::shared_ptr<engine::Sprite> Spr_Unlock;
    static inline std::shared_ptr<engine::Sprite> Spr_Equip;
    static inline const engine::Color color_lock{0, 0, 0, 0.49019608f};
    static inline const engine::Color color_unlock{1, 1, 1, 1};

private:
    [[nodiscard]] const std::vector<const Config::ShopData*>& DataOf(Config::EShopTogType tab) const;
    [[nodiscard]] engine::ui::Toggle* ToggleOf(Config::EShopTogType tab) const;
    /// Logs every record naming an icon or a preview model that is not there, once.
    void CheckRecords() const;
    void FinishClose();
    /// Shrinks the panel and the close button onto a canvas smaller than the layout.
    void FitToScreen();

    std::vector<engine::Ref<SkinItem>> skinList;
    std::vector<const Config::ShopData*> weaponsDataList, skinsDataList, specialDataList;
    engine::Ref<engine::ui::Animator> animShopUI;
    const Config::ShopData* curChooseSkin = nullptr;
    Config::EShopTogType curShopTogType = Config::EShopTogType::Weapon;
    std::vector<engine::Ref<ShopGroupItem>> allGroup;
    std::vector<engine::Ref<engine::ui::Toggle>> allPage;
    engine::Ref<PageView_Horizontal> PageView_Content;
    int ContentIndex = -1;
    int GroupNum = 0;
    std::uint32_t curBuyID = 0;
    UIAction _closeCallback;
    engine::Vector2 _closePosition;  // where the template puts the close button
};

// The gift pop-up the settlement opens when its gift bar fills: the next unlockable item, which
// the player takes home by watching a rewarded advertisement or gives up. Either way the
// settlement then carries on.
#pragma once

#include "game/config/ShopData.h"
#include "game/screens/GiftOpenUIBase.h"

#include <string_view>

class GiftOpenUI : public GiftOpenUIBase {
public:
    static constexpr std::string_view NAME = "GiftOpenUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    /// The first argument is the shop record on offer (a `const Config::ShopData*`); without
    /// one the view closes at once.
    void OnShow(const UIArgs& paras) override;
    void DoShowAnimation() override;
    void OnClose() override;

    /// After the advertisement: the item is the player's, the view closes.
    void BtnEvnt_BtnBuy();
    /// Closes the view; the item is not given.
    void BtnEvnt_BtnClose();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;

    const Config::ShopData* curSkin = nullptr;

    /// How the item is named to the player: its description up to the first comma.
    [[nodiscard]] static std::string_view ItemName(const Config::ShopData& item);

private:
    void BindingBtnEvent();
    void GetGift();
};

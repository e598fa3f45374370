// The view that shows an item the player has just been given (the seventh sign-in day, a prize
// of the wheel) and offers to equip it at once.
#pragma once

#include "game/config/ShopData.h"
#include "game/screens/RewardUIBase.h"

#include <cstdint>
#include <string_view>

class RewardUI : public RewardUIBase {
public:
    static constexpr std::string_view NAME = "RewardUI";

    /// The item to show next; 0 for none. Cleared when the view closes.
    static inline std::uint32_t SkinID = 0;
    static void SetReward(std::uint32_t skinid) { SkinID = skinid; }

    void OnInitialize(engine::Transform* uiRoot) override;
    /// An item id (std::uint32_t) as the first argument takes the place of SkinID.
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    /// Equips the item, has the crowd put it on, and closes the view.
    void BtnEvnt_BtnUse();
    void BtnEvnt_BtnClose();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;

    const Config::ShopData* shopData = nullptr;
    /// The largest size the icon is scaled up to, in canvas units; it is never more than doubled.
    float MaxHight = 530;
    float MaxWidth = 530;

private:
    void BindingBtnEvent();
};

// The prize-wheel pop-up of the menu. The first spin of the run in which the wheel is first
// opened after installing is free; every other spin is paid with a rewarded advertisement.
// While the wheel turns nothing on the pop-up answers. Coins won fly to the coin bar; an item
// won is given at once and shown in the reward view.
#pragma once

#include "game/screens/RouletteItemInfo.h"
#include "game/screens/RouletteUIBase.h"

#include <string_view>

class RouletteUI : public RouletteUIBase {
public:
    static constexpr std::string_view NAME = "RouletteUI";
    static constexpr std::string_view FirstSpinKey = "isFirstSpin";
    /// Coins drawn by the flight of a coin prize.
    static constexpr int FlyCoins = 10;

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    /// Unlocks the buttons, shows the spin's price and redraws the wheel.
    void UpdateRouletteShow();
    void BtnEvnt_Spin();
    void BtnEvnt_Close();
    /// Esc does what the close button does.
    bool OnBackKey() override;
    /// Pays the prize the wheel stopped on.
    void OnSpinComplete(const RouletteItemInfo& reward);
    /// The advertisement for a paid spin was watched.
    void StartPaidSpin();

    [[nodiscard]] bool Locking() const { return locking; }
    [[nodiscard]] bool IsFree() const { return _isFree; }
    [[nodiscard]] RouletteContent* Content() const { return _rouletteContent.Get(); }

    /// "免费" on the free spin, "抽奖" behind the advertisement.
    static constexpr std::string_view FreeText = "免费";
    static constexpr std::string_view AdText = "抽奖";

private:
    void BindingBtnEvent();

    bool locking = false;
    bool _isFree = false;
};

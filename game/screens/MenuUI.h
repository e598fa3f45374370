// The lobby between levels: the level number, the fire-rate and damage upgrades (from the
// second level on), and the ways out — start, shop, prize wheel, sign-in, settings and the
// platform's more-games page. It opens the coin bar the first time it shows.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/screens/LevelProgress.h"
#include "game/screens/MenuUIBase.h"
#include "game/screens/UpgradeGroup.h"

#include <string_view>

class MenuUI : public MenuUIBase {
public:
    static constexpr std::string_view NAME = "MenuUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void BindingBtnEvent();
    void BtnEvnt_Shop();
    void BtnEvnt_Start();
    void BtnEvnt_Roulette();
    void BtnEvnt_Sign();
    void BtnEvnt_Douyin() {}
    void BtnEvnt_Setting();
    void BtnEvent_MoreGame();

    void ShowLevel();
    /// The DouYin button is never offered in this game.
    void ChangeDouyin();

private:
    engine::Ref<UpgradeGroup> _fireRateGroup;
    engine::Ref<UpgradeGroup> _damageGroup;
    /// A plain button: the whole start area, without the click sound or cooldown.
    engine::Ref<engine::ui::Button> Btn_ClickStart;
    engine::Ref<LevelProgress> lvPro;
};

// The coin bar that stays on the middle canvas from the first menu on: it shows the player's
// coins and follows every change of them. Its coin icon is where flying coins land.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/GameBaseUIBase.h"

#include <string_view>

class GameBaseUI : public GameBaseUIBase {
public:
    static constexpr std::string_view NAME = "GameBaseUI";

    /// The coin icon, the target of coin flights; null until the bar is first shown.
    static inline engine::Ref<engine::Transform> TransCoin;

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void BindingBtnEvent() {}

    void ShowCoin(int coin);
};

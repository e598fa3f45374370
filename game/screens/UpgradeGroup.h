// One upgrade button of the menu, fire rate or damage: it shows the upgrade level and the price
// of the next level, buys it for coins, and when the coins fall short may offer that level for
// a rewarded advertisement instead (badge and grey look follow). Between Show and Close it
// redraws on every level and coin change the player data announces.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIButton.h"

#include <string>
#include <string_view>

class UpgradeGroup : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UpgradeGroup>& type);

    /// How the next press is paid.
    enum class EUpgradeType { None = 0, Coin = 1, AD = 2 };

    static constexpr std::string_view kLevelFormat = "等级\n{0}";
    /// The fire-rate price never goes above this.
    static constexpr int kMaxFireRateCost = 500000;

    /// Once, when the menu is built: no click cooldown, a press buys.
    void Init();
    /// Each time the menu opens: reads the level, redraws and starts listening.
    void Show();
    /// Each time the menu closes: stops listening.
    void Close();
    void SetLv(int lv);
    void OnCoinChange(int coin);
    void Refresh();
    void ClickUpgrade();
    void AdCallBack(const std::string& position);
    void UpgradeLv();

    void OnDestroy() override;

    [[nodiscard]] EUpgradeType UpgradeType() const { return _thisUpgradeType; }
    [[nodiscard]] int Cost() const { return _cost; }
    [[nodiscard]] bool HasNext() const { return hasNext; }

    engine::Ref<UIButton> Btn_Upgrade;
    engine::Ref<engine::ui::CanvasGroup> Cvgp_Gray;
    engine::Ref<engine::ui::Text> Txt_Lv;
    engine::Ref<engine::ui::Text> Txt_GrayLv;
    engine::Ref<engine::ui::Text> Txt_Cost;
    EUpgradeGroupType GroupType = EUpgradeGroupType::FireRate;
    engine::Ref<engine::GameObject> AdObj;
    engine::Ref<engine::GameObject> CostObj;

private:
    [[nodiscard]] int FireRateCost() const;

    std::string _msgID;
    int _lv = 1;
    int _cost = 0;
    bool _coinEnough = false;
    EUpgradeType _thisUpgradeType = EUpgradeType::None;
    bool hasNext = false;
};

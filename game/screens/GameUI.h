// The HUD of a level: the level number with the road's progress, one slot per level skill
// collected and not yet spent, redrawn whenever the collected skills change, and on the first
// level the hand that shows how to steer.
#pragma once

#include "engine/core/Object.h"
#include "game/screens/DragHint.h"
#include "game/screens/GameSkillItem.h"
#include "game/screens/GameUIBase.h"
#include "game/screens/LevelProgress.h"

#include <string_view>
#include <vector>

class GameUI : public GameUIBase {
public:
    static constexpr std::string_view NAME = "GameUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void ShowLevel();
    void UpdateLevelSkill();
    /// The level number gives way once the road is behind the crowd.
    void OnRoadFinish();

    /// The skill slots under "Skill", in node order.
    [[nodiscard]] const std::vector<engine::Ref<GameSkillItem>>& Items() const { return ItemList; }

private:
    std::vector<engine::Ref<GameSkillItem>> ItemList;
    engine::Ref<LevelProgress> lvPro;
    engine::Ref<DragHint> _dragHint;
};

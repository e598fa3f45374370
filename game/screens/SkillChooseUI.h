// The skill choice a pick-up on the road opens: a few different skills drawn from the skill
// table, the first marked. Take the marked one, take them all for a rewarded advertisement, or
// take none. Once the panel has scaled in the game stands still until the choice closes.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/config/SkillData.h"
#include "game/screens/SkillChooseItem.h"
#include "game/screens/SkillChooseUIBase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

class SkillChooseUI : public SkillChooseUIBase {
public:
    static constexpr std::string_view NAME = "SkillChooseUI";
    static constexpr float ANIM_TIME = 0.3f;
    static constexpr std::string_view TipTooFewSkills = "技能数量不足";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void DoShowAnimation() override;
    void DoCloseAnimation(UIAction callback) override;
    /// Esc declines, as the close button does.
    bool OnBackKey() override;

    /// Draws a different skill for every item and marks the first; too small a table logs
    /// "技能数量不足" and closes the view.
    void InitSkill();
    void BtnEvnt_ChooseOne();
    void BtnEvnt_AdGet();
    void BtnEvnt_Close();
    /// The advertisement was watched: every offered skill is taken, in item order.
    void TakeAll();

    [[nodiscard]] const std::vector<engine::Ref<SkillChooseItem>>& Items() const { return itemlist; }

private:
    void BindingBtnEvent();

    std::vector<engine::Ref<SkillChooseItem>> itemlist;
    engine::Ref<engine::Transform> _animTrans;
    /// The records not yet offered while the items are given theirs.
    std::vector<const Config::SkillData*> allskills;
    /// The icon of every skill, held so that the view shows any of them without reading a file.
    std::vector<std::shared_ptr<engine::Sprite>> _icons;
    // The choice has been made; a late advertisement answer takes nothing more.
    bool _chosen = false;
};

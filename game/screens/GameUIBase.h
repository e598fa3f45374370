// The node bindings of the in-level HUD "GameUI", on the bottom canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

// Keeps the HUD's node references for a derived view to work with. A subclass that overrides
// OnInitialize must call this version before it reads a member.
class GameUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Bottom; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    // Parent of the three level texts below, so switching it off hides them too; the restart
    // button lies outside it.
    engine::Ref<engine::GameObject> Gobj_Level;
    engine::Ref<engine::ui::Text> Txt_TextCurLevel;
    engine::Ref<engine::ui::Text> Txt_TextNextLevel;
    engine::Ref<engine::ui::Text> Txt_TextLevel;
    engine::Ref<UIButton> Btn_Restart;
    engine::Ref<engine::GameObject> Gobj_People;
    engine::Ref<engine::ui::Text> Txt_TextPeopleNum;
    engine::Ref<engine::GameObject> Gobj_Skill;
};

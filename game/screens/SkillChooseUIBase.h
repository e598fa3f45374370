// The node bindings of the skill choice "SkillChooseUI", on the middle canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

class SkillChooseUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Middle; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Content;
    engine::Ref<UIButton> Btn_AdGet;
    engine::Ref<UIButton> Btn_ChooseOne;
    engine::Ref<UIButton> Btn_Close;
};

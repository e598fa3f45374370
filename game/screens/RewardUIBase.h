// The node bindings of the reward view "RewardUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

// Holds the node references of the reward view for the class derived from it. They are filled by
// OnInitialize, so a derived override calls this one before it wires buttons or touches the icon.
class RewardUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Skin;
    engine::Ref<engine::ui::Image> Img_SkinIcon;
    engine::Ref<UIButton> Btn_BtnClose;
    engine::Ref<engine::ui::Text> Txt_BtnCloseText;
    engine::Ref<UIButton> Btn_BtnUse;
    engine::Ref<engine::ui::Text> Txt_BtnUseText;
};

// The node bindings of the privacy notice "PrivacyUI": refuse and accept buttons with their
// labels, the agreement link and the full text panel.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

class PrivacyUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<UIButton> Btn_BtnClose;
    engine::Ref<engine::ui::Text> Txt_BtnClose_Text;
    engine::Ref<UIButton> Btn_BtnSure;
    engine::Ref<engine::ui::Text> Txt_BtnSure_Text;
    engine::Ref<UIButton> Btn_BtnUrl;
    engine::Ref<engine::GameObject> Gobj_PrivacyContent;
};

// The node bindings of the seven-day sign-in pop-up "SignInUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

// Stores the nodes of the sign-in pop-up for the derived view, on top of the pop-up base. The
// references are filled in OnInitialize, which SignInUI calls before it wires the buttons and
// reads the two state images.
class SignInUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Gift;
    engine::Ref<UIButton> Btn_BtnMultip;
    engine::Ref<UIButton> Btn_BtnOne;
    engine::Ref<engine::ui::Text> Txt_BtnOneText;
    engine::Ref<UIButton> Btn_BtnClose;
    engine::Ref<engine::ui::Image> Img_StateTrue;
    engine::Ref<engine::ui::Image> Img_StateFalse;
};

/*
 * Lets the pop-up base initialize first, then binds the sign-in nodes by path. Gift is the parent
 * under which SignInUI searches for the day cards, so the cards must stay below that node.
 */
#include "game/screens/SignInUIBase.h"

#include "game/ui/ViewBinding.h"

void SignInUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Gobj_Gift = ViewBinding::Node(uiRoot, "Content/Gift");
    Btn_BtnMultip = ViewBinding::Get<UIButton>(uiRoot, "Content/BtnMultip");
    Btn_BtnOne = ViewBinding::Get<UIButton>(uiRoot, "Content/BtnOne");
    Txt_BtnOneText = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/BtnOne/Text");
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "Content/BtnClose");
    Img_StateTrue = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/StateTrue");
    Img_StateFalse = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/StateFalse");
}

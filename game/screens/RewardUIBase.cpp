/*
 * Fills the reward view's references by looking up paths below the view root. The icon and both
 * labels are found through their parents' names, so renaming a parent breaks those paths too.
 */
#include "game/screens/RewardUIBase.h"

#include "game/ui/ViewBinding.h"

void RewardUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_Skin = ViewBinding::Node(uiRoot, "Content/BG/Skin");
    Img_SkinIcon = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/BG/Skin/SkinIcon");
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "Content/BG/BtnClose");
    Txt_BtnCloseText = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/BG/BtnClose/Text");
    Btn_BtnUse = ViewBinding::Get<UIButton>(uiRoot, "Content/BG/BtnUse");
    Txt_BtnUseText = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/BG/BtnUse/Text");
}

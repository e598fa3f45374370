/*
 * Finds the nodes of the notice by their paths below the view root and keeps them for the derived
 * view. A node moved or renamed in the layout needs its path changed here.
 */
#include "game/screens/PrivacyUIBase.h"

#include "game/ui/ViewBinding.h"

void PrivacyUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "BG/BtnClose");
    Txt_BtnClose_Text = ViewBinding::Get<engine::ui::Text>(uiRoot, "BG/BtnClose/Text");
    Btn_BtnSure = ViewBinding::Get<UIButton>(uiRoot, "BG/BtnSure");
    Txt_BtnSure_Text = ViewBinding::Get<engine::ui::Text>(uiRoot, "BG/BtnSure/Text");
    Btn_BtnUrl = ViewBinding::Get<UIButton>(uiRoot, "BG/Tip/BtnUrl");
    Gobj_PrivacyContent = ViewBinding::Node(uiRoot, "BG/PrivacyContent");
}

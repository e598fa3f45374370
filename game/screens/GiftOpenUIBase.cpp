/*
 * Runs the pop-up base's own initialisation first, then looks up the gift view's icon, buttons and
 * caption by path under the same root.
 */
#include "game/screens/GiftOpenUIBase.h"

#include "game/ui/ViewBinding.h"

void GiftOpenUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Img_GiftIcon = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Box/GiftIcon");
    Btn_BtnBuy = ViewBinding::Get<UIButton>(uiRoot, "Content/BtnBuy");
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "Content/BtnClose");
    Txt_BtnCloseText = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/BtnClose/Text");
}

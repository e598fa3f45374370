/*
 * Binds the start offer's nodes by path after the pop-up base has initialized. StartGameAwardUI
 * writes the offered number to AddYearCount and hides TrySkinObj, the parent of the skin icon.
 */
#include "game/screens/StartGameAwardUIBase.h"

#include "game/ui/ViewBinding.h"

void StartGameAwardUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Gobj_AddYearObj = ViewBinding::Node(uiRoot, "BG/AddYearObj");
    Txt_AddYearCount = ViewBinding::Get<engine::ui::Text>(uiRoot, "BG/AddYearObj/AddYearCount");
    Gobj_TrySkinObj = ViewBinding::Node(uiRoot, "BG/TrySkinObj");
    Img_SkinIcon = ViewBinding::Get<engine::ui::Image>(uiRoot, "BG/TrySkinObj/SkinIcon");
    Btn_AdGet = ViewBinding::Get<UIButton>(uiRoot, "BG/AdGet");
    Btn_Close = ViewBinding::Get<UIButton>(uiRoot, "BG/Close");
}

/*
 * Looks up the content node and the three buttons under "BG" by fixed paths, for the derived
 * screen to use afterwards.
 */
#include "game/screens/SkillChooseUIBase.h"

#include "game/ui/ViewBinding.h"

void SkillChooseUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_Content = ViewBinding::Node(uiRoot, "BG/Content");
    Btn_AdGet = ViewBinding::Get<UIButton>(uiRoot, "BG/AdGet");
    Btn_ChooseOne = ViewBinding::Get<UIButton>(uiRoot, "BG/ChooseOne");
    Btn_Close = ViewBinding::Get<UIButton>(uiRoot, "BG/Close");
}

/*
 * Finds the notice's panel and close button by their paths under the root, after the pop-up base
 * is initialised.
 */
#include "game/screens/AgeTipUIBase.h"

#include "game/ui/ViewBinding.h"

void AgeTipUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Gobj_content = ViewBinding::Node(uiRoot, "content");
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "content/BtnClose");
}

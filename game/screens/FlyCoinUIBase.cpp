/*
 * Finds the overlay's nodes by path for FlyCoinUI, which calls this before it uses any of them.
 */
#include "game/screens/FlyCoinUIBase.h"

#include "game/ui/ViewBinding.h"

void FlyCoinUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_To = ViewBinding::Node(uiRoot, "To");
    Gobj_Content = ViewBinding::Node(uiRoot, "Content");
    Gobj_From = ViewBinding::Node(uiRoot, "Content/From");
    Gobj_CoinItem = ViewBinding::Node(uiRoot, "Content/CoinItem");
}

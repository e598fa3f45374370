/*
 * Finds the toast view's nodes and components by their path under the root; renaming or moving one
 * in the view means changing its path here.
 */
#include "game/screens/HintUIBase.h"

#include "game/ui/ViewBinding.h"

void HintUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    Gobj_Content = ViewBinding::Node(uiRoot, "BG/Content");
    Gobj_HintItem = ViewBinding::Node(uiRoot, "BG/Content/HintItem");
    Img_BG = ViewBinding::Get<engine::ui::Image>(uiRoot, "BG/Content/HintItem/BG");
    Img_ItemIcon = ViewBinding::Get<engine::ui::Image>(uiRoot, "BG/Content/HintItem/Info/ItemIcon");
}

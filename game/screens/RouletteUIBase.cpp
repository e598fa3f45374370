/*
 * Fills the view's references by looking up nodes by path under uiRoot, once the base has
 * initialised. The paths follow the node names of the view, so renaming a node there means
 * changing its path here.
 */
#include "game/screens/RouletteUIBase.h"

#include "game/ui/ViewBinding.h"

void RouletteUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    _rouletteContent = ViewBinding::Get<RouletteContent>(uiRoot, "Panel/turnplate/Content");
    Btn_Spin = ViewBinding::Get<UIButton>(uiRoot, "Panel/Spin");
    Txt_Price = ViewBinding::Get<engine::ui::Text>(uiRoot, "Panel/Spin/Price");
    Gobj_Ad = ViewBinding::Node(uiRoot, "Panel/Spin/Ad");
    Btn_Back = ViewBinding::Get<UIButton>(uiRoot, "Panel/Back");
    Txt_Back = ViewBinding::Get<engine::ui::Text>(uiRoot, "Panel/Back/Text");
    Btn_Close = ViewBinding::Get<UIButton>(uiRoot, "Panel/Close");
}

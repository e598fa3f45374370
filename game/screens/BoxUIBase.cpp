/*
 * Looks up the nodes of the box pop-up by their paths under the UI root and keeps them for BoxUI.
 * It must run before BoxUI touches a member, which is why BoxUI::OnInitialize calls it first.
 */
#include "game/screens/BoxUIBase.h"

#include "game/ui/ViewBinding.h"

void BoxUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Txt_TextOpenTimes = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/BG/TextTimes/TextOpenTimes");
    // This single node is the template that BoxUI copies for its boxes, so the path names one item
    // and not a list.
    Gobj_Item = ViewBinding::Node(uiRoot, "Content/BG/BoxParent/Item");
    Btn_BGClose = ViewBinding::Get<UIButton>(uiRoot, "Content/BG/BGClose");
    Gobj_Pos1 = ViewBinding::Node(uiRoot, "Content/Btn/Pos1");
    Gobj_Pos2 = ViewBinding::Node(uiRoot, "Content/Btn/Pos2");
    Gobj_Pos3 = ViewBinding::Node(uiRoot, "Content/Btn/Pos3");
    Btn_BtnOne = ViewBinding::Get<UIButton>(uiRoot, "Content/Btn/BtnOne");
    Btn_BtnThree = ViewBinding::Get<UIButton>(uiRoot, "Content/Btn/BtnThree");
    Btn_BtnClose = ViewBinding::Get<UIButton>(uiRoot, "Content/Btn/BtnClose");
    Btn_BtnCloseEnd = ViewBinding::Get<UIButton>(uiRoot, "Content/Btn/BtnCloseEnd");
    Img_ImgBest = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Best/ImgBest");
    // These two images are read for their sprites: the coin sum of the best award and the ordinary
    // coins.
    Img_SpriteBig = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/SpriteBig");
    Img_SpriteNomal = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/SpriteNomal");
}

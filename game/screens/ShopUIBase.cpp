/*
 * Fills the protected fields of the shop view by looking up nodes and components under the root it
 * is given, each by a fixed path. It is one pass without branches: no lookup uses the result of an
 * earlier one, so the order of the lines does not matter. Plain nodes come through
 * ViewBinding::Node, while components are asked for by type through ViewBinding::Get. A derived
 * screen can use the fields once this pass has run.
 */
#include "game/screens/ShopUIBase.h"

#include "game/ui/ViewBinding.h"

void ShopUIBase::OnInitialize(engine::Transform* uiRoot) {
    Tran_UIRoot = uiRoot;
    // Paths are spelled out in full from uiRoot, not from the node bound before. Renaming or
    // moving a node in the view therefore means changing each path that runs through it; the
    // compiler cannot notice a mismatch.
    Gobj_PreviewIcon = ViewBinding::Node(uiRoot, "Content/Preview/PreviewIcon");
    Gobj_Default = ViewBinding::Node(uiRoot, "Content/Preview/PreviewIcon/Default");
    Gobj_ShopSkinModel = ViewBinding::Node(uiRoot, "Content/Preview/PreviewIcon/CameraShop/ShopSkinModel");
    Gobj_PeopleParent = ViewBinding::Node(uiRoot, "Content/Preview/PreviewIcon/CameraShop/ShopSkinModel/PeopleParent");
    Gobj_GunParent = ViewBinding::Node(uiRoot, "Content/Preview/PreviewIcon/CameraShop/ShopSkinModel/GunParent");
    // The template argument has to agree with the type of the field in the header, and the path
    // has to lead to the node that carries that component.
    Tog_Weapon = ViewBinding::Get<engine::ui::Toggle>(uiRoot, "Content/Toggle/Weapon");
    Tog_Skin = ViewBinding::Get<engine::ui::Toggle>(uiRoot, "Content/Toggle/Skin");
    Tog_Special = ViewBinding::Get<engine::ui::Toggle>(uiRoot, "Content/Toggle/Special");
    Gobj_ScrollView = ViewBinding::Node(uiRoot, "Content/SkinGroup/ScrollView");
    // SkinItem and GroupItem sit beside ContentGroup under Viewport, not inside it, so walking the
    // children of ContentGroup does not meet these two nodes.
    Gobj_SkinItem = ViewBinding::Node(uiRoot, "Content/SkinGroup/ScrollView/Viewport/SkinItem");
    Gobj_GroupItem = ViewBinding::Node(uiRoot, "Content/SkinGroup/ScrollView/Viewport/GroupItem");
    Gobj_ContentGroup = ViewBinding::Node(uiRoot, "Content/SkinGroup/ScrollView/Viewport/ContentGroup");
    Btn_BtnBuy = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/Btn/BtnBuy");
    Txt_BtnBuy_TextBuyCoinNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/SkinGroup/Btn/BtnBuy/TextBuyCoinNum");
    Btn_BtnBuyAD = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/Btn/BtnBuyAD");
    Btn_BtnCoinAD = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/Btn/BtnCoinAD");
    Txt_BtnCoinAD_TextFreeCoinNum = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/SkinGroup/Btn/BtnCoinAD/TextFreeCoinNum");
    Btn_BtnUnload = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/Btn/BtnUnload");
    Btn_BtnEquip = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/Btn/BtnEquip");
    Txt_TextDes = ViewBinding::Get<engine::ui::Text>(uiRoot, "Content/SkinGroup/TextDes");
    Gobj_PageItem = ViewBinding::Node(uiRoot, "Content/SkinGroup/Page/PageItem");
    Gobj_PageParent = ViewBinding::Node(uiRoot, "Content/SkinGroup/Page/PageParent");
    Btn_BtnLast = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/BtnLast");
    Btn_BtnNext = ViewBinding::Get<UIButton>(uiRoot, "Content/SkinGroup/BtnNext");
    Img_ImgLock = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Sprite/ImgLock");
    Img_ImgUnlock = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Sprite/ImgUnlock");
    Img_ImgEquip = ViewBinding::Get<engine::ui::Image>(uiRoot, "Content/Sprite/ImgEquip");
    Gobj_Choose = ViewBinding::Node(uiRoot, "Content/Choose");
    // The one path outside "Content": the close button hangs directly under the root.
    Btn_Close = ViewBinding::Get<UIButton>(uiRoot, "Close");
}

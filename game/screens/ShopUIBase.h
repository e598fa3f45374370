// The node bindings of the shop "ShopUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIButton.h"

// Holds references to the parts of the shop view for a derived screen to work with, and has no
// behaviour beyond filling them. The fields are protected, so the derived class reads them
// directly while other classes cannot.
class ShopUIBase : public UIBase {
public:
    // An override in a derived class has to call this version before it touches a field below,
    // since nothing else here assigns them.
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_PreviewIcon;
    engine::Ref<engine::GameObject> Gobj_Default;
    engine::Ref<engine::GameObject> Gobj_ShopSkinModel;
    engine::Ref<engine::GameObject> Gobj_PeopleParent;
    engine::Ref<engine::GameObject> Gobj_GunParent;
    engine::Ref<engine::ui::Toggle> Tog_Weapon;
    engine::Ref<engine::ui::Toggle> Tog_Skin;
    engine::Ref<engine::ui::Toggle> Tog_Special;
    engine::Ref<engine::GameObject> Gobj_ScrollView;
    engine::Ref<engine::GameObject> Gobj_SkinItem;
    engine::Ref<engine::GameObject> Gobj_GroupItem;
    engine::Ref<engine::GameObject> Gobj_ContentGroup;
    engine::Ref<UIButton> Btn_BtnBuy;
    // The label lies under the BtnBuy node in the view, which is why its name carries the button's
    // name as well; Txt_BtnCoinAD_TextFreeCoinNum follows the same pattern.
    engine::Ref<engine::ui::Text> Txt_BtnBuy_TextBuyCoinNum;
    engine::Ref<UIButton> Btn_BtnBuyAD;
    engine::Ref<UIButton> Btn_BtnCoinAD;
    engine::Ref<engine::ui::Text> Txt_BtnCoinAD_TextFreeCoinNum;
    engine::Ref<UIButton> Btn_BtnUnload;
    engine::Ref<UIButton> Btn_BtnEquip;
    engine::Ref<engine::ui::Text> Txt_TextDes;
    engine::Ref<engine::GameObject> Gobj_PageItem;
    engine::Ref<engine::GameObject> Gobj_PageParent;
    engine::Ref<UIButton> Btn_BtnLast;
    engine::Ref<UIButton> Btn_BtnNext;
    engine::Ref<engine::ui::Image> Img_ImgLock;
    engine::Ref<engine::ui::Image> Img_ImgUnlock;
    engine::Ref<engine::ui::Image> Img_ImgEquip;
    engine::Ref<engine::GameObject> Gobj_Choose;
    engine::Ref<UIButton> Btn_Close;
};

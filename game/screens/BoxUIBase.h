// The node bindings of the key-box pop-up "BoxUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

// Holds the references that BoxUI works with, filled by path in OnInitialize and empty before it.
// Deriving from PopAnimUIBase keeps the lookup apart from the game rules, which live in the
// subclass.
class BoxUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::ui::Text> Txt_TextOpenTimes;
    engine::Ref<engine::GameObject> Gobj_Item;
    engine::Ref<UIButton> Btn_BGClose;
    // The three places mark positions only; BoxUI copies their anchored positions to the offer
    // buttons.
    engine::Ref<engine::GameObject> Gobj_Pos1;
    engine::Ref<engine::GameObject> Gobj_Pos2;
    engine::Ref<engine::GameObject> Gobj_Pos3;
    engine::Ref<UIButton> Btn_BtnOne;
    engine::Ref<UIButton> Btn_BtnThree;
    engine::Ref<UIButton> Btn_BtnClose;
    engine::Ref<UIButton> Btn_BtnCloseEnd;
    engine::Ref<engine::ui::Image> Img_ImgBest;
    engine::Ref<engine::ui::Image> Img_SpriteBig;
    engine::Ref<engine::ui::Image> Img_SpriteNomal;
};

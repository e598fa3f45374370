// The node bindings of the gift pop-up "GiftOpenUI".
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

// Adds the gift view's node references to an animated pop-up; a subclass that overrides
// OnInitialize must call this version before using them, as it also initialises the pop-up base.
class GiftOpenUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::ui::Image> Img_GiftIcon;
    engine::Ref<UIButton> Btn_BtnBuy;
    engine::Ref<UIButton> Btn_BtnClose;
    engine::Ref<engine::ui::Text> Txt_BtnCloseText;
};

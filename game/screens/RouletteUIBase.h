// The node bindings of the prize-wheel pop-up "RouletteUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/screens/RouletteContent.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

// Holds the references to the pop-up's nodes for the derived view. OnInitialize fills them, so a
// derived class calls it before using them, and RouletteUI tests what Get() returns for null
// before each use.
class RouletteUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<RouletteContent> _rouletteContent;
    engine::Ref<UIButton> Btn_Spin;
    engine::Ref<engine::ui::Text> Txt_Price;
    engine::Ref<engine::GameObject> Gobj_Ad;
    engine::Ref<UIButton> Btn_Back;
    engine::Ref<engine::ui::Text> Txt_Back;
    engine::Ref<UIButton> Btn_Close;
};

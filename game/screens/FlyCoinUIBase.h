// The node bindings of the coin flight overlay "FlyCoinUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UIBase.h"

// Keeps the overlay's root, marker and templates for FlyCoinUI and places the overlay on the Top
// canvas. The references are empty until OnInitialize has run.
class FlyCoinUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_To;
    engine::Ref<engine::GameObject> Gobj_Content;
    engine::Ref<engine::GameObject> Gobj_From;
    engine::Ref<engine::GameObject> Gobj_CoinItem;
};

// The node bindings of the coin bar "GameBaseUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBase.h"

class GameBaseUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_icon;
    engine::Ref<engine::ui::Text> Txt_CoinNum;
};

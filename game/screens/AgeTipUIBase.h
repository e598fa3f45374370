// The node bindings of the age-rating notice "AgeTipUI": the panel and its close button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

class AgeTipUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_content;
    engine::Ref<UIButton> Btn_BtnClose;
};

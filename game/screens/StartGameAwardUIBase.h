// The node bindings of the start offer "StartGameAwardUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

// Keeps the screen's node references in protected fields, so a derived class works with them
// directly while outside code can't reach them. OnInitialize receives the root transform of the
// UI; the declarations here name no targets themselves.
class StartGameAwardUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_AddYearObj;
    engine::Ref<engine::ui::Text> Txt_AddYearCount;
    engine::Ref<engine::GameObject> Gobj_TrySkinObj;
    engine::Ref<engine::ui::Image> Img_SkinIcon;
    engine::Ref<UIButton> Btn_AdGet;
    engine::Ref<UIButton> Btn_Close;
};

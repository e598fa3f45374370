// The node bindings of the toast view "HintUI".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/UIBase.h"

// The fields are filled by OnInitialize, so a derived view that overrides it must call this
// version before using them.
class HintUIBase : public UIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<engine::GameObject> Gobj_Content;
    engine::Ref<engine::GameObject> Gobj_HintItem;
    // This image and the icon below belong to the template entry, not to the copies made from it.
    engine::Ref<engine::ui::Image> Img_BG;
    engine::Ref<engine::ui::Image> Img_ItemIcon;
};

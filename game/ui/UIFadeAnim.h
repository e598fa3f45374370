// A view base that fades its whole view in through the root's canvas group; it closes without
// animation.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIBase.h"

class UIFadeAnim : public UIBase {
public:
    static constexpr float FADE_TIME = 0.4f;

    /// Takes the root's canvas group, adding one when the template has none.
    void OnInitialize(engine::Transform* uiRoot) override;
    void DoShowAnimation() override;

protected:
    engine::Ref<engine::ui::CanvasGroup> _fadeGroup;
};

// The base of pop-up views: the panel (the root's second child; the first is left alone as a
// backdrop) scales in from nothing with a small overshoot and shrinks away before the view
// hides. A root with fewer than two children shows and closes without animation.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/UIBase.h"

class PopAnimUIBase : public UIBase {
public:
    static constexpr float ANIM_TIME = 0.3f;

    void OnInitialize(engine::Transform* uiRoot) override;
    void DoShowAnimation() override;
    void DoCloseAnimation(UIAction callback) override;

protected:
    engine::Ref<engine::Transform> _animTrans;
};

/// Shrinks a pop-up's panel away with the pop-up close ease, then runs the callback (at once
/// when there is no panel). Any tween running on the panel, a show's among them, is stopped.
void ShrinkPanelAway(engine::Transform* panel, float seconds, UIAction callback);

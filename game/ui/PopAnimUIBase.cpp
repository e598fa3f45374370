/*
 * Animates a pop-up's panel by its scale alone; both directions kill the panel's running tween
 * first, so one tween at a time drives it.
 */
#include "game/ui/PopAnimUIBase.h"

#include "engine/tween/Tween.h"

#include <utility>

void PopAnimUIBase::OnInitialize(engine::Transform* uiRoot) {
    if (uiRoot && uiRoot->childCount() >= 2) _animTrans = uiRoot->GetChild(1);
}

void PopAnimUIBase::DoShowAnimation() {
    engine::Transform* panel = _animTrans.Get();
    if (!panel) return;
    // A show during a running close takes over the panel; the close's callback must not run.
    engine::tween::Kill(panel);
    // Starting from zero makes every show play in full, even after an interrupted close.
    panel->SetLocalScale(engine::Vector3(0));
    engine::tween::Scale(panel, engine::Vector3(1), ANIM_TIME).SetEase(engine::Ease::OutBack);
}

void PopAnimUIBase::DoCloseAnimation(UIAction callback) {
    ShrinkPanelAway(_animTrans.Get(), ANIM_TIME, std::move(callback));
}

void ShrinkPanelAway(engine::Transform* panel, float seconds, UIAction callback) {
    if (!panel) {
        // The caller waits on this callback to finish the close, so it must run even without a
        // tween.
        if (callback) callback();
        return;
    }
    engine::tween::Kill(panel);
    engine::tween::Scale(panel, engine::Vector3(0), seconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

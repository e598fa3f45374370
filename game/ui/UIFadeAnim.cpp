/*
 * Fades a view in by its canvas group's alpha, from 0 on each showing.
 */
#include "game/ui/UIFadeAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void UIFadeAnim::OnInitialize(engine::Transform* uiRoot) {
    if (!uiRoot) return;
    engine::GameObject* root = uiRoot->gameObject();
    auto* group = root->GetComponent<engine::ui::CanvasGroup>();
    _fadeGroup = group ? group : root->AddComponent<engine::ui::CanvasGroup>();
}

void UIFadeAnim::DoShowAnimation() {
    engine::ui::CanvasGroup* group = _fadeGroup.Get();
    if (!group) return;
    // An earlier fade still running would otherwise write the alpha alongside the new one.
    engine::tween::Kill(group);
    group->SetAlpha(0);
    engine::ui::DOFade(group, 1, FADE_TIME);
}

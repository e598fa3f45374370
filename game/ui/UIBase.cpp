/*
 * Fixes the order of a view's steps and leaves their content to the virtual hooks.
 */
#include "game/ui/UIBase.h"

#include "game/ui/UIButton.h"

void UIBase::InitializeUI(engine::Transform* uiRoot) { OnInitialize(uiRoot); }

void UIBase::ShowUI(const UIArgs& paras) {
    // Content is filled in before the animation starts, so the view never animates with old data.
    OnShow(paras);
    DoShowAnimation();
}

void UIBase::CloseUI(UIAction callback) {
    OnClose();
    DoCloseAnimation(std::move(callback));
}

void UIBase::DestoryUI() { OnDestory(); }

void UIBase::DoCloseAnimation(UIAction callback) {
    if (callback) callback();
}

bool UIBase::OnBackKey() { return false; }

bool UIBase::PressBackButton(UIButton* button) { return button && button->PressFromKey(); }

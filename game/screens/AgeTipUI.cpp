/*
 * Connects the notice's close button to closing the view by name, and sends the back key through
 * that same button.
 */
#include "game/screens/AgeTipUI.h"

#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

void AgeTipUI::OnInitialize(engine::Transform* uiRoot) {
    AgeTipUIBase::OnInitialize(uiRoot);
    if (UIButton* button = Btn_BtnClose.Get()) button->onClick.Add(this, &AgeTipUI::BtnEvnt_BtnClose);
}

void AgeTipUI::BtnEvnt_BtnClose() { UIManager::Instance().CloseGameUI(NAME); }

bool AgeTipUI::OnBackKey() { return PressBackButton(Btn_BtnClose.Get()); }

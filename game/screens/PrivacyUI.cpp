/*
 * Wires the notice's buttons once and resets its text panel at each show. Consent is stored only
 * through the accept button; refusing quits without writing anything.
 */
#include "game/screens/PrivacyUI.h"

#include "engine/core/Application.h"
#include "game/persistence/PlayerData.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

void PrivacyUI::OnInitialize(engine::Transform* uiRoot) {
    PrivacyUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void PrivacyUI::BindingBtnEvent() {
    if (UIButton* button = Btn_BtnClose.Get()) button->onClick.Add(this, &PrivacyUI::BtnEvnt_BtnClose);
    if (UIButton* button = Btn_BtnSure.Get()) button->onClick.Add(this, &PrivacyUI::BtnEvnt_BtnSure);
    if (UIButton* button = Btn_BtnUrl.Get()) button->onClick.Add(this, &PrivacyUI::BtnEvnt_URL);
}

void PrivacyUI::OnShow(const UIArgs&) {
    // The full text starts folded away each time, even if it was left open before.
    if (engine::GameObject* content = Gobj_PrivacyContent.Get()) content->SetActive(false);
}

void PrivacyUI::BtnEvnt_BtnClose() { engine::Application::Quit(); }

// The view is asked to close before the consent is stored, so listeners on PrivacyState run after
// that request.
void PrivacyUI::BtnEvnt_BtnSure() {
    UIManager::Instance().CloseGameUI(NAME);
    PlayerData::Instance().PrivacyState.SetValue(true);
}

void PrivacyUI::BtnEvnt_URL() {}

void PrivacyUI::OpenUrlPrivate() {}

/*
 * Keeps three nodes in step with the IsSelected flag, which a tap on BtnToggle flips. Each of the
 * references may be left unset.
 */
#include "game/ui/ToogleHelper.h"

#include "engine/resources/TypeRegistry.h"

void ToogleHelper::Reflect(engine::TypeBuilder<ToogleHelper>& type) {
    type.Field("BtnClaim", &ToogleHelper::BtnClaim)
        .Field("BtnClose", &ToogleHelper::BtnClose)
        .Field("ObjSign", &ToogleHelper::ObjSign)
        .Field("BtnToggle", &ToogleHelper::BtnToggle)
        .Field("IsSelected", &ToogleHelper::IsSelected);
}

// Applies the flag again on every enable, so the nodes match it from the first showing.
void ToogleHelper::OnEnable() { ShowToggle(); }

void ToogleHelper::Start() {
    // Bound in Start, which runs once; binding in OnEnable would add a handler per showing, and
    // two flips cancel out.
    if (engine::ui::Button* button = BtnToggle.Get()) button->onClick.Add(this, &ToogleHelper::OnClickBtnToggle);
}

void ToogleHelper::OnDestroy() {
    if (engine::ui::Button* button = BtnToggle.Get()) button->onClick.RemoveAll(this);
}

void ToogleHelper::ShowToggle() {
    if (BtnClaim) BtnClaim->SetActive(IsSelected);
    if (BtnClose) BtnClose->SetActive(!IsSelected);
    if (ObjSign) ObjSign->SetActive(IsSelected);
}

// Desktop builds have no channel layer to tell of the choice, so the flip stays local.
void ToogleHelper::OnClickBtnToggle() {
    IsSelected = !IsSelected;
    ShowToggle();
}

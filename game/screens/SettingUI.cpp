/*
 * Lets the player flip vibration and sound from a pop-up. OnShow reads the current states and
 * shows one button of each pair; a press on either button of a pair runs the same toggle, which
 * changes the state in VibratorTool or SoundManager and then updates the pair. The view keeps no
 * copy of the settings.
 */
#include "game/screens/SettingUI.h"

#include "engine/core/GameObject.h"
#include "game/ads/GameADManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibratorTool.h"
#include "game/config/Const.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManager_GetUIClass.h"

namespace {

// A button is named after what it does, so the "on" one is hidden while the state is already on. A
// null button is skipped.
void ShowOneOf(UIButton* on, UIButton* off, bool state) {
    if (on) on->gameObject()->SetActive(!state);
    if (off) off->gameObject()->SetActive(state);
}

}  // namespace

void SettingUI::OnInitialize(engine::Transform* uiRoot) {
    SettingUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

// Runs after the base's OnInitialize because it reads the button references; an empty one gets no
// handler.
void SettingUI::BindingBtnEvent() {
    if (UIButton* button = Btn_Close.Get()) button->onClick.Add(this, &SettingUI::BtnEvnt_Close);
    if (UIButton* button = Btn_VibrateOn.Get()) button->onClick.Add(this, &SettingUI::BtnEvnt_VibrateOn);
    if (UIButton* button = Btn_VibrateOff.Get()) button->onClick.Add(this, &SettingUI::BtnEvnt_VibrateOff);
    if (UIButton* button = Btn_SoundOn.Get()) button->onClick.Add(this, &SettingUI::BtnEvnt_SoundOn);
    if (UIButton* button = Btn_SoundOff.Get()) button->onClick.Add(this, &SettingUI::BtnEvnt_SoundOff);
}

void SettingUI::OnShow(const UIArgs&) {
    if (VibratorTool* vibrator = VibratorTool::Instance()) UpdateVibrateBtn(vibrator->VibrateState());
    if (SoundManager* sound = SoundManager::Instance()) UpdateSoundBtn(sound->SoundOn());
}

void SettingUI::OnClose() {
    if (GameADManager* ads = GameADManager::Instance()) ads->ShowInterstitialVideoAd(Const::Interstitial::Setting);
}

void SettingUI::BtnEvnt_Close() { UIManager::Instance().CloseGameUI(NAME); }
// Both buttons of a pair can share one toggle because the new state comes from the current one,
// not from which button was pressed.
void SettingUI::BtnEvnt_VibrateOn() { ChangeVibrate(); }
void SettingUI::BtnEvnt_VibrateOff() { ChangeVibrate(); }
void SettingUI::BtnEvnt_SoundOn() { ChangeSound(); }
void SettingUI::BtnEvnt_SoundOff() { ChangeSound(); }

void SettingUI::ChangeVibrate() {
    VibratorTool* vibrator = VibratorTool::Instance();
    if (!vibrator) return;
    vibrator->SetVibatorState(!vibrator->VibrateState());
    // The state is read back from the tool, so the button shows what was really set.
    UpdateVibrateBtn(vibrator->VibrateState());
}

void SettingUI::ChangeSound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Two separate switches: with effects on and music off, one press gives effects off and music
    // on. The button follows the effects.
    sound->SetSoundState(!sound->SoundOn());
    sound->SetMusicState(!sound->MusicOn());
    UpdateSoundBtn(sound->SoundOn());
}

void SettingUI::UpdateVibrateBtn(bool state) { ShowOneOf(Btn_VibrateOn.Get(), Btn_VibrateOff.Get(), state); }

void SettingUI::UpdateSoundBtn(bool soundstate) { ShowOneOf(Btn_SoundOn.Get(), Btn_SoundOff.Get(), soundstate); }

bool SettingUI::OnBackKey() { return PressBackButton(Btn_Close.Get()); }

// The settings pop-up: one button flips the sound (effects and music each), one flips
// vibration. Each row shows the button that changes the current setting — "SoundOn" while the
// sound is off, "SoundOff" while it is on. Closing it asks for the settings interstitial.
#pragma once

#include "game/screens/SettingUIBase.h"

#include <string_view>

class SettingUI : public SettingUIBase {
public:
    static constexpr std::string_view NAME = "SettingUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;

    void BtnEvnt_Close();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;
    void BtnEvnt_VibrateOn();
    void BtnEvnt_VibrateOff();
    void BtnEvnt_SoundOn();
    void BtnEvnt_SoundOff();

    /// Inverts the vibration switch.
    void ChangeVibrate();
    /// Inverts the effect switch and the music switch, each on its own.
    void ChangeSound();
    /// "VibrateOn" shows while `state` is false, "VibrateOff" while it is true.
    void UpdateVibrateBtn(bool state);
    /// "SoundOn" shows while `soundstate` is false, "SoundOff" while it is true.
    void UpdateSoundBtn(bool soundstate);

private:
    void BindingBtnEvent();
};

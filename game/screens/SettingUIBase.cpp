/*
 * Runs the pop-up base's initialization, then finds the close button and both on/off pairs by
 * path, so SettingUI can wire them as soon as this returns.
 */
#include "game/screens/SettingUIBase.h"

#include "game/ui/ViewBinding.h"

void SettingUIBase::OnInitialize(engine::Transform* uiRoot) {
    PopAnimUIBase::OnInitialize(uiRoot);
    Tran_UIRoot = uiRoot;
    Btn_Close = ViewBinding::Get<UIButton>(uiRoot, "BG/Close");
    Btn_VibrateOn = ViewBinding::Get<UIButton>(uiRoot, "BG/Vibration/VibrateOn");
    Btn_VibrateOff = ViewBinding::Get<UIButton>(uiRoot, "BG/Vibration/VibrateOff");
    Btn_SoundOn = ViewBinding::Get<UIButton>(uiRoot, "BG/Sound/SoundOn");
    Btn_SoundOff = ViewBinding::Get<UIButton>(uiRoot, "BG/Sound/SoundOff");
}

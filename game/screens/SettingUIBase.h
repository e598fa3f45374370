// The node bindings of the settings pop-up "SettingUI": the close button and the on/off button
// pairs of the sound and vibration rows.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/PopAnimUIBase.h"
#include "game/ui/UIButton.h"

class SettingUIBase : public PopAnimUIBase {
public:
    void OnInitialize(engine::Transform* uiRoot) override;
    [[nodiscard]] EUICanvas GetUICanvas() const override { return EUICanvas::Top; }

protected:
    engine::Ref<engine::Transform> Tran_UIRoot;
    engine::Ref<UIButton> Btn_Close;
    engine::Ref<UIButton> Btn_VibrateOn;
    engine::Ref<UIButton> Btn_VibrateOff;
    engine::Ref<UIButton> Btn_SoundOn;
    engine::Ref<UIButton> Btn_SoundOff;
};

// The button of every view: a click first plays its sound, then (with a cooldown above 0) stops
// the button taking pointer hits for the cooldown, then runs the view's handlers — so a quick
// second tap never reaches it. It also reports hover and press changes.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

class UIButton : public engine::ui::Button {
public:
    static void Reflect(engine::TypeBuilder<UIButton>& type);

    std::function<void(bool)> onHover;
    std::function<void(bool)> onPress;

    [[nodiscard]] float CDTimer() const { return _cdTimer; }
    /// Crossing 0 adds or removes the cooldown.
    void SetCDTimer(float value);

    void AddSoundListener();
    void RemoveSoundListener();
    void SetBtnNeedSound(bool need);
    /// A non-empty `sound` becomes the click sound; `need` adds or removes it.
    void SetBtnSound(const std::string& sound, bool need);
    void PlaySound();
    void CDControl();
    void EnableBtnClick();
    /// Clicks the button as a tap on it would (sound, cooldown, handlers) when it shows, responds
    /// and is not cooling down; otherwise does nothing and returns false. The back key uses it.
    bool PressFromKey();

    void Awake() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

private:
    std::string _btnSound;
    bool _hasAddListener = false;
    float _cdTimer = 0.5f;
    engine::Ref<engine::ui::Graphic> _raycaster;
};

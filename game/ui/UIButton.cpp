/*
 * Builds the click sound and the cooldown as ordinary onClick listeners, so a tap and PressFromKey
 * go through the same chain. During a cooldown the raycastTarget flag of _raycaster is off, which
 * keeps pointers away and also tells PressFromKey to refuse; a scheduler timer turns it on again.
 */
#include "game/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/Scheduler.h"
#include "game/ui/UISound.h"

void UIButton::Reflect(engine::TypeBuilder<UIButton>& type) {
    type.Inherit<engine::ui::Selectable>().Field("_btnSound", &UIButton::_btnSound).Field("_cdTimer", &UIButton::_cdTimer);
}

void UIButton::Awake() {
    Button::Awake();
    // Registered before any view binds its handlers, so a click runs sound, cooldown, handlers.
    AddSoundListener();
    if (_cdTimer > 0) onClick.Add(this, &UIButton::CDControl);
    auto* own = GetComponent<engine::ui::Image>();
    // The button's own image is preferred as the graphic to switch off; without one the target
    // graphic serves.
    _raycaster = own ? static_cast<engine::ui::Graphic*>(own) : targetGraphic.Get();
}

void UIButton::OnDestroy() {
    RemoveSoundListener();
    if (_cdTimer > 0) onClick.Remove(this, &UIButton::CDControl);
    // A cooldown may still be running, and its timer would call into a destroyed button.
    Scheduler::Instance().RemoveTimer(Extend::Event::Bind<&UIButton::EnableBtnClick>(this));
    Button::OnDestroy();
}

void UIButton::SetCDTimer(float value) {
    // Compares the old value with the new, so going from 0.5 to 1 adds no second listener, while
    // 0.5 to 0 removes the one there is.
    if (_cdTimer > 0 && value <= 0) onClick.Remove(this, &UIButton::CDControl);
    else if (_cdTimer <= 0 && value > 0) onClick.Add(this, &UIButton::CDControl);
    _cdTimer = value;
}

void UIButton::AddSoundListener() {
    if (_hasAddListener) return;
    onClick.Add(this, &UIButton::PlaySound);
    _hasAddListener = true;
}

void UIButton::RemoveSoundListener() {
    if (!_hasAddListener) return;
    onClick.Remove(this, &UIButton::PlaySound);
    _hasAddListener = false;
}

void UIButton::SetBtnNeedSound(bool need) {
    if (need) AddSoundListener();
    else RemoveSoundListener();
}

void UIButton::SetBtnSound(const std::string& sound, bool need) {
    // An empty name keeps the sound already set.
    if (!sound.empty()) _btnSound = sound;
    SetBtnNeedSound(need);
}

void UIButton::PlaySound() {
    // A button with no sound of its own takes the standard one from its first click on.
    if (_btnSound.empty()) _btnSound = "ButtonSound";
    UISound::PlayOneShot(_btnSound, 1);
}

void UIButton::CDControl() {
    if (engine::ui::Graphic* graphic = _raycaster.Get()) graphic->raycastTarget = false;
    else engine::Log::Warning("按钮的碰撞检测图片为空，可能导致按钮CD控制失败");
    const auto enable = Extend::Event::Bind<&UIButton::EnableBtnClick>(this);
    // Removing the pending timer first restarts the cooldown, so an earlier timer cannot end it
    // too soon.
    Scheduler::Instance().RemoveTimer(enable);
    Scheduler::Instance().AddTimer(_cdTimer, false, enable);
}

void UIButton::EnableBtnClick() {
    if (engine::ui::Graphic* graphic = _raycaster.Get()) graphic->raycastTarget = true;
}

bool UIButton::PressFromKey() {
    if (!gameObject()->activeInHierarchy() || !IsInteractable()) return false;
    // A cooling button takes no hits: the key must not reach it either.
    if (const engine::ui::Graphic* graphic = _raycaster.Get(); graphic && !graphic->raycastTarget) return false;
    // Runs the listeners directly, without the pointer down and up steps, so onPress is not
    // called.
    onClick.Invoke();
    return true;
}

void UIButton::OnPointerEnter(engine::ui::PointerEventData& eventData) {
    Button::OnPointerEnter(eventData);
    if (onHover) onHover(true);
}

void UIButton::OnPointerExit(engine::ui::PointerEventData& eventData) {
    Button::OnPointerExit(eventData);
    if (onHover) onHover(false);
}

void UIButton::OnPointerDown(engine::ui::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (onPress) onPress(true);
}

void UIButton::OnPointerUp(engine::ui::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    if (onPress) onPress(false);
}

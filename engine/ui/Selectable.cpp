/*
 * Turns pointer events and interactability into one visual state and shows it on the target
 * graphic as a tint or a swapped sprite. Event handlers and setters update their flags and call
 * UpdateState, which works the state out afresh and hands it to DoStateTransition. The state
 * itself is not stored, so a change in a canvas group needs no more than another UpdateState.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& type) {
    type.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Reflect(TypeBuilder<SpriteState>& type) {
    type.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    type.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("spriteState", &Selectable::spriteState)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Awake() {
    // A graphic that is already assigned is kept; otherwise one is looked up on this component's
    // own node.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Instant, so the node appears in its right state instead of fading into it.
void Selectable::OnEnable() { UpdateState(true); }

void Selectable::OnDisable() {
    // Cleared so that the component does not come back pressed or highlighted when it is enabled
    // again.
    pointerInside_ = pointerDown_ = false;
    // Killed before the tint is reset, or a running fade would write over the white.
    tintTween_.Kill();
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(Color::White());
    if (Image* target = image(); target && transition == Transition::SpriteSwap) target->SetOverrideSprite(nullptr);
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // While disabled only the flag changes; OnEnable shows the result later.
    if (isActiveAndEnabled()) UpdateState(false);
}

// Null when the target is missing or is another kind of graphic, in which case sprite swapping
// does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.Get()); }

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(transform());
}

// The order of the tests is the priority: Disabled hides the pointer flags, and a press stays
// Pressed even when the pointer slides off. After release the state is Highlighted if the pointer
// is still inside, otherwise Normal.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnCanvasGroupChanged() {
    if (isActiveAndEnabled()) UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    UpdateState(false);
}

void Selectable::UpdateState(bool instant) { DoStateTransition(currentSelectionState(), instant); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            const Color c = state == SelectionState::Pressed       ? colors.pressedColor
                            : state == SelectionState::Highlighted ? colors.highlightedColor
                            : state == SelectionState::Disabled    ? colors.disabledColor
                                                                   : colors.normalColor;
            const float m = colors.colorMultiplier;
            // The multiplier scales alpha as well: at 2, an alpha of 0.5 becomes 1.
            Tint({c.r * m, c.g * m, c.b * m, c.a * m}, instant);
            break;
        }
        case Transition::SpriteSwap: {
            Image* target = image();
            if (!target) break;
            // Normal passes null, the same value with which OnDisable removes the override.
            target->SetOverrideSprite(state == SelectionState::Pressed       ? spriteState.pressedSprite
                                      : state == SelectionState::Highlighted ? spriteState.highlightedSprite
                                      : state == SelectionState::Disabled    ? spriteState.disabledSprite
                                                                             : nullptr);
            break;
        }
    }
}

void Selectable::Tint(const Color& target, bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Two fades on one graphic would both write its tint, so the old one ends first, even when the
    // new colour is set at once.
    tintTween_.Kill();
    if (instant || colors.fadeDuration <= 0 || !TweenManager::HasCurrent()) {
        graphic->SetTint(target);
        return;
    }
    // Held as a Ref and tested in both lambdas, because the graphic may be gone before the fade
    // ends.
    const Ref<Graphic> ref = graphic;
    // The start colour is read from the graphic, so a fade that replaces another need not know
    // which state came before. Unscaled time lets it run while the game is paused.
    tintTween_ = tween::ColorTo(
                     this, [ref] { return ref ? ref->tint() : Color::White(); },
                     [ref](Color c) {
                         if (Graphic* g = ref.Get()) g->SetTint(c);
                     },
                     target, colors.fadeDuration)
                     .SetEase(Ease::Linear)
                     .SetUnscaled();
}

}  // namespace engine::ui

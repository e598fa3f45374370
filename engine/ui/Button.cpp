/*
 * Passes a click on to the onClick listeners only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

ENGINE_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui

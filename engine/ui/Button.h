// A control that runs its onClick listeners when clicked: pressed and released on it without a
// drag starting, while it is interactable.
#pragma once

#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Listeners run in the order they were added.
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui

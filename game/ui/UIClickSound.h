// Plays the standard click sound on every click on its node, for clickable nodes that are not
// buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class UIClickSound : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

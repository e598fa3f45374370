// Hides the node it sits on: a tap on the node (a tap-to-dismiss cover) or a direct call of
// DeActive does it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class HidePanel : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    /// Deactivates this node.
    void DeActive();

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

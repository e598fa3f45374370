// The age-rating badge: put it on the badge's node (with an image to take the tap, and a
// UIButton for the click sound and press look); a tap opens the notice "AgeTipUI".
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class AgeTip : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    /// Shows "AgeTipUI".
    void OnClick_AgeTip();

    void OnPointerClick(engine::ui::PointerEventData& eventData) override;
};

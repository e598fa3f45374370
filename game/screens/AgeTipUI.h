// The age-rating notice, opened from the age badge (`AgeTip`): a pop-up with the rating text
// and a close button.
#pragma once

#include "game/screens/AgeTipUIBase.h"

#include <string_view>

class AgeTipUI : public AgeTipUIBase {
public:
    static constexpr std::string_view NAME = "AgeTipUI";

    void OnInitialize(engine::Transform* uiRoot) override;

    void BtnEvnt_BtnClose();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;
};

// The start offer shown when the player presses Start: a bigger starting number for the crowd
// of the coming level (the level's starting number times a multiplier drawn from the
// start-reward table) against a rewarded advertisement. Either way the level then starts.
#pragma once

#include "game/screens/StartGameAwardUIBase.h"

#include <string_view>

class StartGameAwardUI : public StartGameAwardUIBase {
public:
    static constexpr std::string_view NAME = "StartGameAwardUI";

    void OnInitialize(engine::Transform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    /// Draws the multiplier and shows the starting number it offers.
    void UpdateShow();
    /// After the advertisement: every soldier takes the offered number, then the level starts.
    void BtnEvnt_AdGet();
    /// Starts the level without the reward.
    void BtnEvnt_Close();
    /// Esc does what the close button does, while it shows.
    bool OnBackKey() override;

    /// The multiplier on offer (the drawn start-reward record's ID).
    int addValue = 1;

private:
    void BindingBtnEvent();
    void GetReward();
    void Leave();

    // Set once the offer is answered: its buttons stay hit-testable while it shrinks away, and a
    // second answer would start the level twice.
    bool _answered = false;
};

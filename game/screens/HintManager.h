// Short messages to the player (toasts in "HintUI") and the loading overlay "LoadingUI", which
// stays up at least one second. This folder holds the game's screens; it shows views only by
// name through the view manager and never reaches into the level scene.
#pragma once

#include "game/core/Singleton.h"

#include <functional>
#include <string>
#include <string_view>

class HintManager : public Singleton<HintManager> {
public:
    /// Where a toast goes once the hint view is up; set by that view, cleared by nobody.
    static inline std::function<void(std::string_view)> OnShowHint;

    /// Shows "HintUI" if needed and hands it the text ("text#icon#text" for an icon between).
    void ShowHint(std::string_view info);
    /// Shows "LoadingUI" and remembers when.
    void ShowLoading();
    /// Closes "LoadingUI" once it has been up one second (at once if it has), then runs
    /// `closeCallback`, whether or not the overlay was showing.
    void CloseLoading(std::function<void()> closeCallback = nullptr);

private:
    void FinishLoading(std::function<void()> closeCallback);

    float _showLoadingTime = 0;
};

// Short messages to the player (toasts, drawn by the view "HintUI") and the level-loading
// overlay "LoadingUI", which stays up at least one second of game time so a fast load does not
// flash. A service of the view layer: any folder may toast; the views themselves live in
// screens/ and are opened by name.
#pragma once

#include "game/core/Singleton.h"

#include <functional>
#include <string>
#include <string_view>

class HintManager : public Singleton<HintManager> {
public:
    /// Shows "HintUI" if needed and hands it the text ("text#icon#text" for an icon between).
    void ShowHint(std::string_view info);
    /// From now on a save the disk refuses shows Const::TipSaveFailed, once for each run of
    /// failed writes (the store keeps the values and writes them with the next change).
    void TellSaveFailures();
    /// Shows "LoadingUI" and remembers when.
    void ShowLoading();
    /// Closes "LoadingUI" no earlier than one second after ShowLoading, then runs
    /// `closeCallback`, whether or not the overlay was showing.
    void CloseLoading(std::function<void()> closeCallback = nullptr);
    /// Message boxes are not part of this game; the call has no effect.
    void ShowMessageBox(const std::string& content, std::function<void()> yesCallback, std::function<void()> noCallback,
                        const std::string& yesStr, const std::string& noStr);

    static constexpr float MIN_LOADING_TIME = 1.0f;
    static constexpr std::string_view HINT_VIEW = "HintUI";

    /// Where toasts go: the toast view sets it while it exists.
    std::function<void(std::string_view)> OnShowHint;

private:
    static void FinishLoading(const std::function<void()>& closeCallback);

    float _showLoadingTime = 0;
};

/*
 * Shows toasts and the loading overlay by opening views by name through UIManager. Toast text
 * travels through OnShowHint, while the overlay's minimum time is kept by comparing game time with
 * the moment ShowLoading stored.
 */
#include "game/ui/HintManager.h"

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/core/Scheduler.h"
#include "game/ui/UIManager.h"

void HintManager::ShowHint(std::string_view info) {
    // The view is opened before OnShowHint is tested, because the toast view sets that callback
    // itself. If none is set, the text is dropped.
    if (!UIManager::Instance().IsTheUIShowing(HINT_VIEW)) UIManager::Instance().ShowGameUI(HINT_VIEW);
    if (OnShowHint) OnShowHint(info);
}

void HintManager::TellSaveFailures() {
    engine::PlayerPrefs::SetWriteFailureHandler([](std::string_view) { Instance().ShowHint(Const::TipSaveFailed); });
}

void HintManager::ShowLoading() {
    _showLoadingTime = engine::Time::time;
    UIManager::Instance().ShowGameUI("LoadingUI");
}

void HintManager::CloseLoading(std::function<void()> closeCallback) {
    const float elapsed = engine::Time::time - _showLoadingTime;
    if (elapsed > MIN_LOADING_TIME) {
        FinishLoading(closeCallback);
        return;
    }
    // A load that took 0.3 seconds waits another 0.7 here, and the callback waits with it; one
    // that took 1.4 has already finished above.
    Scheduler::Instance().AddTimer(MIN_LOADING_TIME - elapsed, false,
                                   OnScheduler([closeCallback = std::move(closeCallback)] { FinishLoading(closeCallback); }));
}

void HintManager::ShowMessageBox(const std::string&, std::function<void()>, std::function<void()>, const std::string&,
                                 const std::string&) {}

void HintManager::FinishLoading(const std::function<void()>& closeCallback) {
    UIManager::Instance().CloseGameUI("LoadingUI");
    if (closeCallback) closeCallback();
}

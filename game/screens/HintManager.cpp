/*
 * Hands short messages to a hook, or to the log when none is set, and keeps the loading overlay
 * from flashing by. ShowLoading stamps the engine time and CloseLoading measures against it,
 * closing at once or through a timer; both ways end in FinishLoading.
 */
#include "game/screens/HintManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Scheduler.h"
#include "game/ui/UIManager.h"

void HintManager::ShowHint(std::string_view info) {
    if (!UIManager::Instance().IsTheUIShowing("HintUI")) UIManager::Instance().ShowGameUI("HintUI");
    if (OnShowHint) {
        OnShowHint(info);
    } else {
        engine::Log::Info("HintManager: {}", info);
    }
}

void HintManager::ShowLoading() {
    _showLoadingTime = engine::Time::time;
    UIManager::Instance().ShowGameUI("LoadingUI");
}

void HintManager::CloseLoading(std::function<void()> closeCallback) {
    const float shown = engine::Time::time - _showLoadingTime;
    if (shown > 1.0f) {
        FinishLoading(std::move(closeCallback));
        return;
    }
    // An overlay up for 0.3 s gets a timer of 0.7 s, so the callback also waits for the close.
    Scheduler::Instance().AddTimer(1.0f - shown, false,
                                   OnScheduler([this, closeCallback]() { FinishLoading(closeCallback); }));
}

void HintManager::FinishLoading(std::function<void()> closeCallback) {
    UIManager::Instance().CloseGameUI("LoadingUI");
    if (closeCallback) closeCallback();
}

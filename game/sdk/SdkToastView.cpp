/*
 * Keeps a list of timed toasts: Show appends, and Update subtracts the frame's time and drops the
 * expired ones, leaving the rest in order.
 */
#include "game/sdk/SdkToastView.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Kivo {

void SdkToastView::Awake() {
    // Toasts outlive level loads, like the facade that shows them.
    if (CheckInstance()) engine::DontDestroyOnLoad(gameObject());
}

int SdkToastView::Show(std::string text, float duration) {
    // Written as a negation so that NaN, which fails every ordered comparison, is caught along
    // with negative values.
    if (!(duration >= 0)) {
        engine::Log::Warning("[KivoSdk] ShowToast \"{}\": duration {} is not a number of seconds; shown for one frame",
                             text, duration);
        duration = 0;
    }
    // Even a toast of zero duration stays listed until the next Update.
    _toasts.push_back({++_lastId, std::move(text), duration});
    return _lastId;
}

void SdkToastView::Update() {
    if (_toasts.empty()) return;
    const float elapsed = engine::Time::unscaledDeltaTime;
    for (SdkToast& toast : _toasts) toast.remaining -= elapsed;
    std::erase_if(_toasts, [](const SdkToast& toast) { return toast.remaining <= 0; });
}

}  // namespace Kivo

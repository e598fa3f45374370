// The SDK layer's own toast messages: short texts shown over the game for a few seconds of real
// time, whatever the game's time scale. The view keeps the toasts on screen now, in the order
// they were shown, for the canvas to draw.
#pragma once

#include "game/core/SingletonComponent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

struct SdkToast {
    int id = 0;
    std::string text;
    float remaining = 0;  // seconds of real time
};

class SdkToastView : public ::SingletonComponent<SdkToastView> {
public:
    static constexpr std::string_view kClassName = "SdkToastView";

    /// Shows `text` for `duration` seconds; returns the toast's id (1, 2, 3 ...).
    int Show(std::string text, float duration);
    [[nodiscard]] const std::vector<SdkToast>& Toasts() const { return _toasts; }

    void Awake() override;
    void Update() override;

private:
    std::vector<SdkToast> _toasts;
    int _lastId = 0;
};

}  // namespace Kivo

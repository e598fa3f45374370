#include "engine/ui/CanvasScaler.h"

#include "engine/ui/NodeSlots.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

// A scaler only counts on a canvas, which asks for the rectangle and warns without one.
void CanvasScaler::Awake() { rect_ = AsRect(transform()); }

void CanvasScaler::OnEnable() {
    if (rect_) detail::Attach(rect_->slots().scaler, this, "canvas scaler");
}

void CanvasScaler::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().scaler, this);
}

float CanvasScaler::ScaleFactorFor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    Answer& last = last_;
    if (last.valid && last.width == width && last.height == height && last.reference == referenceResolution &&
        last.match == matchWidthOrHeight)
        return last.factor;
    // Blending logarithms makes a window twice as wide and half as tall come out at 1.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / referenceResolution.x),
                logHeight = std::log2(height / referenceResolution.y);
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    last = {true, width, height, referenceResolution, matchWidthOrHeight, factor};
    return factor;
}

}  // namespace engine::ui

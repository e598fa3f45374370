// How big a canvas unit is on screen. With ScaleWithScreenSize the canvas keeps a reference
// resolution (the game is laid out for 720 × 1280) and scales with the window, matching its
// width (0), its height (1) or a blend between the two; ConstantPixelSize uses a fixed factor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class RectTransform;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& type);

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    /// 0 matches the width, 1 the height; in between blends the two on a logarithmic scale.
    float matchWidthOrHeight = 0;
    /// ConstantPixelSize: screen pixels per canvas unit.
    float scaleFactor = 1;

    /// Screen pixels per canvas unit for a screen of `width` × `height` pixels.
    [[nodiscard]] float ScaleFactorFor(float width, float height) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
    // The last answer and what it was worked out from: every frame asks again (each placement
    // check of its canvas) for the same screen, and two logarithms and a power are most of it.
    struct Answer {
        bool valid = false;
        float width = 0, height = 0;
        Vector2 reference{0, 0};
        float match = 0, factor = 0;
    };
    mutable Answer last_;
};

}  // namespace engine::ui

// Makes the graphics of its canvas hit-testable: pointer events reach the graphics whose nearest
// canvas carries an enabled raycaster. A view that gets a canvas of its own gets one of these
// too, or its controls stop receiving pointer events.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class GraphicRaycaster final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui

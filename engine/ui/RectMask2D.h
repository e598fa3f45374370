// Clips everything below its node to the node's rectangle (on screen, its bounding box), for
// drawing and for pointer hits alike: the viewport of a scroll view.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectTransform;

class RectMask2D final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui

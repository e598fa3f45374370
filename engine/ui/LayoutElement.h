// Per-node overrides for the layout group above it: leave the node out of the layout, or give
// it a preferred width or height of its own (negative: not set).
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class RectTransform;

class LayoutElement final : public Component {
public:
    static void Reflect(TypeBuilder<LayoutElement>& type);

    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui

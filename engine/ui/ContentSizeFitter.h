// Sizes its node to what it contains: the preferred size of its text, image or layout group,
// per axis. The content of a scroll view, a label that grows with its text.
#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter final : public Component {
public:
    static void Reflect(TypeBuilder<ContentSizeFitter>& type);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Resizes the node if its preferred size differs from its size.
    void UpdateIfChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui

// A border drawn around the glyphs of the Text on the same node, in its own colour, as wide as
// the larger component of `effectDistance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace engine::ui {

class RectTransform;

class Outline final : public Component {
public:
    static void Reflect(TypeBuilder<Outline>& type);

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    /// The text's own alpha (its fades) also fades the outline.
    bool useGraphicAlpha = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui

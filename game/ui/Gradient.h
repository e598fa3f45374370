// A vertical colour gradient for any image or label: its vertices take a colour between
// `bottomColor` at the lowest vertex and `topColor` at the highest, replacing the graphic's own
// colour (a faded panel still fades it). Put it on the node of the graphic; it works while the
// node is active.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

class Gradient : public engine::ui::MeshEffect {
public:
    /// An 8-bit RGBA colour; prefabs write it as "#RRGGBB" or "#RRGGBBAA".
    struct Color32 {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        friend bool operator==(const Color32&, const Color32&) = default;
    };

    static void Reflect(engine::TypeBuilder<Gradient>& type);

    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(std::vector<engine::UiVertex>& vertices) override;

private:
    [[nodiscard]] engine::Color TopColor() const;
    void SetTopColor(engine::Color value);
    [[nodiscard]] engine::Color BottomColor() const;
    void SetBottomColor(engine::Color value);
};

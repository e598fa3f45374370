/*
 * Recolours a graphic's vertices by height: ModifyMesh measures the lowest and highest vertex,
 * turns each height into a share from 0 to 1 and mixes the two colours channel by channel. Colours
 * are stored and mixed as bytes, and become floats for the reflected properties and the vertices.
 */
#include "game/ui/Gradient.h"

#include "engine/resources/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamped before scaling, so 1.2 gives 255 instead of wrapping round. It rounds to nearest: 0.5 is
// 127.5 and becomes 128, where Mix would cut to 127.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

Gradient::Color32 ToColor32(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

engine::Color ToColor(const Gradient::Color32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

/// bottom + t × (top − bottom), cut to a whole byte.
std::uint8_t Mix(std::uint8_t bottom, std::uint8_t top, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(bottom) + t * (static_cast<float>(top) - static_cast<float>(bottom)));
}

}  // namespace

void Gradient::Reflect(engine::TypeBuilder<Gradient>& type) {
    type.Property("topColor", &Gradient::TopColor, &Gradient::SetTopColor)
        .Property("bottomColor", &Gradient::BottomColor, &Gradient::SetBottomColor);
}

engine::Color Gradient::TopColor() const { return ToColor(topColor); }
void Gradient::SetTopColor(engine::Color value) { topColor = ToColor32(value); }
engine::Color Gradient::BottomColor() const { return ToColor(bottomColor); }
void Gradient::SetBottomColor(engine::Color value) { bottomColor = ToColor32(value); }

void Gradient::ModifyMesh(std::vector<engine::UiVertex>& vertices) {
    if (vertices.empty()) return;
    // Both limits start from a real vertex, which is why an empty stream has to return first.
    float minY = vertices.front().position.y, maxY = minY;
    for (const engine::UiVertex& v : vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const float height = maxY - minY;
    for (engine::UiVertex& v : vertices) {
        // A flat stream has no top: it all takes the bottom colour rather than dividing by zero.
        const float t = height > 0 ? std::clamp((v.position.y - minY) / height, 0.0f, 1.0f) : 0.0f;
        // With heights from -20 to 20, a vertex at 10 has t = 30 / 40 = 0.75; under the default
        // colours its red is 191.25, cut to 191. Alpha is mixed the same way.
        const Color32 c{Mix(bottomColor.r, topColor.r, t), Mix(bottomColor.g, topColor.g, t),
                        Mix(bottomColor.b, topColor.b, t), Mix(bottomColor.a, topColor.a, t)};
        v.color = ToColor(c);
    }
}

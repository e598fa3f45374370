/*
 * Resets the scene-wide fog and ambient light and works out how much fog covers a surface at a
 * given distance.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Repeats the initial values in the header, so change both together.
void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.75f, 0.85f, 1.0f, 1.0f};
    fogMode = FogMode::Linear;
    fogStartDistance = 20;
    fogEndDistance = 120;
    fogDensity = 0.01f;
    ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
}

float RenderSettings::FogAmount(float distance) {
    if (!fog) return 0;
    switch (fogMode) {
        case FogMode::Linear: {
            // The floor avoids dividing by zero; with 20 and 120, distance 70 gives 0.5.
            const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
            return std::clamp((distance - fogStartDistance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return 1.0f - std::exp(-d * d);
        }
    }
    return 0;
}

}  // namespace engine

// Per-scene drawing settings kept as data for the renderer: fog, ambient light and the colour the
// frame is cleared to when no camera says otherwise. A scene file sets them; game code may change
// them while the scene runs (a random sky colour per level).
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;        // exponential modes
    float fogStartDistance = 0.0f;   // linear mode
    float fogEndDistance = 300.0f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    static void Reflect(TypeBuilder<SceneSettings>& type);
};

}  // namespace engine

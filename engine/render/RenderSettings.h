// The look of the scene that is not tied to one object: fog and ambient light. A level scene
// sets them when it loads (the sky colour of a level is its fog colour).
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.75f, 0.85f, 1.0f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    /// Linear fog: distances from the camera where fog starts and where it is complete.
    static inline float fogStartDistance = 20;
    static inline float fogEndDistance = 120;
    /// Exponential fogs.
    static inline float fogDensity = 0.01f;
    static inline Color ambientLight{0.45f, 0.45f, 0.5f, 1.0f};

    static void Reset();
    /// How much of a surface at `distance` is fog, 0..1 (the shader computes the same).
    [[nodiscard]] static float FogAmount(float distance);
};

}  // namespace engine

// Per-scene drawing settings kept as data for the renderer: fog, ambient light and, when the scene
// names one, the background colour its main camera clears to. A scene file sets them; game code
// may change them while the scene runs (a random sky colour per level).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/TypeRegistry.h"

#include <optional>

namespace engine {

struct SceneSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;        // exponential modes
    float fogStartDistance = 0.0f;   // linear mode
    float fogEndDistance = 300.0f;
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};

    /// The scene's background, or the cameras' own default when it names none.
    [[nodiscard]] Color backgroundColor() const { return background_.value_or(Color{0.19f, 0.30f, 0.47f, 1.0f}); }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    [[nodiscard]] bool namesBackgroundColor() const { return background_.has_value(); }

    static void Reflect(TypeBuilder<SceneSettings>& type);
    /// Hands fog and ambient light to the renderer's global settings.
    void Apply() const;
    /// Gives the main camera the scene's background colour, if the scene names one; called once
    /// the scene's objects exist.
    void ApplyBackground() const;

private:
    std::optional<Color> background_;
};

}  // namespace engine

/*
 * Lists the scene settings by name for reading from data and copies them to where drawing takes
 * them from. Apply overwrites the global RenderSettings, while ApplyBackground writes to the main
 * camera and therefore needs that camera to exist.
 */
#include "engine/scene/SceneSettings.h"

#include "engine/render/Camera.h"

namespace engine {

void SceneSettings::Reflect(TypeBuilder<SceneSettings>& type) {
    type.Field("fog", &SceneSettings::fog)
        .Field("fogColor", &SceneSettings::fogColor)
        .Field("fogMode", &SceneSettings::fogMode)
        .Field("fogDensity", &SceneSettings::fogDensity)
        .Field("fogStartDistance", &SceneSettings::fogStartDistance)
        .Field("fogEndDistance", &SceneSettings::fogEndDistance)
        .Field("ambientLight", &SceneSettings::ambientLight)
        .Property("backgroundColor", &SceneSettings::backgroundColor, &SceneSettings::SetBackgroundColor);
}

void SceneSettings::Apply() const {
    // Values are copied, so a later change to this object needs another Apply.
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::ambientLight = ambientLight;
}

}  // namespace engine

namespace engine {

void SceneSettings::ApplyBackground() const {
    // Tests background_ itself, since backgroundColor() substitutes a default that would overwrite
    // the camera's own colour.
    if (!background_) return;
    if (Camera* camera = Camera::main()) camera->backgroundColor = *background_;
}

}  // namespace engine

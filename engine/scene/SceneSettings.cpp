#include "engine/scene/SceneSettings.h"

namespace engine {

ENGINE_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

void SceneSettings::Reflect(TypeBuilder<SceneSettings>& type) {
    type.Field("fog", &SceneSettings::fog)
        .Field("fogColor", &SceneSettings::fogColor)
        .Field("fogMode", &SceneSettings::fogMode)
        .Field("fogDensity", &SceneSettings::fogDensity)
        .Field("fogStartDistance", &SceneSettings::fogStartDistance)
        .Field("fogEndDistance", &SceneSettings::fogEndDistance)
        .Field("ambientLight", &SceneSettings::ambientLight)
        .Field("backgroundColor", &SceneSettings::backgroundColor);
}

}  // namespace engine

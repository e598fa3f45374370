// Gives each level scene one sky colour: a random entry of `FogColors` becomes the fog colour
// and the camera's background. Chosen at the first frame, after the scene's own settings apply.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

namespace engine {
class Camera;
}

class RandomFogColor : public engine::Component {
public:
    std::vector<engine::Color> FogColors;
    engine::Ref<engine::Camera> mCamera;

    static void Reflect(engine::TypeBuilder<RandomFogColor>& type);

    void Start() override;
};

// A directional light (the sun): it shines along its transform's forward axis. Surfaces get
// ambient light plus this light's colour times how squarely they face it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ActiveList.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class Light final : public Component {
public:
    Color color = Color::White();
    float intensity = 1;

    /// The light the scene is lit by: the brightest enabled light, or null.
    [[nodiscard]] static Light* Main();
    /// Unit vector the light travels along, in world space.
    [[nodiscard]] Vector3 direction() const;

    static void Reflect(TypeBuilder<Light>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<Light>& All();
    int slot_ = -1;
};

}  // namespace engine

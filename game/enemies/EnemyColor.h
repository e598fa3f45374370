// Gives a zombie model a random skin tint from its list when it first becomes active, through a
// property block so zombies of one material still draw together.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

class EnemyColor : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> Renderers;
    std::vector<engine::Color> RandomColors;

    void Awake() override;
    /// Makes, before the object first wakes, the room its tint takes in the block and in each
    /// renderer: waking (a zombie made ahead of the fight) then allocates nothing.
    void PrepareTint();

    static void Reflect(engine::TypeBuilder<EnemyColor>& type);

private:
    void ApplyTint(const engine::Color& tint);

    engine::MaterialPropertyBlock _block;
};

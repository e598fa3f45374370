// The round primitives (sphere, capsule) in fewer pieces where they cover few pixels. A circle
// drawn as n pieces lies at most r (1 - cos(π / n)) inside the true one; the renderer draws a
// sphere of radius r pixels with the fewest pieces that keep that within half a pixel, so a
// far head costs 96 triangles instead of 768 and looks the same.
#pragma once

#include "engine/render/Mesh.h"

#include <array>
#include <memory>

namespace engine::gl {

class MeshDetail {
public:
    MeshDetail();
    /// What to draw in place of `mesh` when its radius covers `radiusPixels` on screen: a
    /// coarser copy of the sphere or capsule primitive, or `mesh` itself.
    [[nodiscard]] const Mesh* For(const Mesh* mesh, float radiusPixels) const;

private:
    struct Level {
        float maxRadiusPixels = 0;
        std::shared_ptr<const Mesh> sphere, capsule;
    };
    const Mesh* sphere_;
    const Mesh* capsule_;
    std::array<Level, 3> levels_;
};

}  // namespace engine::gl

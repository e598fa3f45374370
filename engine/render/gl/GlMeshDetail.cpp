#include "engine/render/gl/GlMeshDetail.h"

#include <cmath>
#include <numbers>

namespace engine::gl {

namespace {

constexpr float kMaxErrorPixels = 0.5f;

/// The largest radius in pixels whose outline `slices` pieces draw within the error.
float MaxRadius(int slices) { return kMaxErrorPixels / (1 - std::cos(std::numbers::pi_v<float> / static_cast<float>(slices))); }

}  // namespace

MeshDetail::MeshDetail()
    : sphere_(Mesh::Primitive(PrimitiveType::Sphere).get()), capsule_(Mesh::Primitive(PrimitiveType::Capsule).get()) {
    // Coarsest first; the primitives themselves have 24 slices and 16 stacks.
    constexpr int kSlices[] = {8, 12, 16};
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const int slices = kSlices[i], stacks = slices * 2 / 3;
        levels_[i] = {MaxRadius(slices), std::make_shared<const Mesh>(Mesh::CreateSphere(slices, stacks)),
                      std::make_shared<const Mesh>(Mesh::CreateCapsule(slices, stacks))};
    }
}

const Mesh* MeshDetail::For(const Mesh* mesh, float radiusPixels) const {
    if (mesh != sphere_ && mesh != capsule_) return mesh;
    for (const Level& level : levels_)
        if (radiusPixels <= level.maxRadiusPixels) return mesh == sphere_ ? level.sphere.get() : level.capsule.get();
    return mesh;
}

}  // namespace engine::gl

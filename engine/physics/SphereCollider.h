// A sphere collider around `center` (local space). A scaled object scales the radius by its
// largest scale component, so the sphere stays round.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const override;
    void ReadShapeFields(ShapeFields& out) const override;
    void ReportBadFields() const override;
};

}  // namespace engine

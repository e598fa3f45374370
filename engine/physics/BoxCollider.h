// A box collider: `size` along the object's own axes, around `center` (local space), scaled
// and rotated with the object.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const override;
    void ReadShapeFields(ShapeFields& out) const override;
    void ReportBadFields() const override;
};

}  // namespace engine

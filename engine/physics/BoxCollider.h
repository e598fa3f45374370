// A box collider: `size` along the object's own axes, around `center` (local space), scaled
// and rotated with the object.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    [[nodiscard]] Vector3 size() const { return size_; }
    void SetCenter(const Vector3& center);
    void SetSize(const Vector3& size);

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const override;
    void ReportBadFields() const override;

    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine

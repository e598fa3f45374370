// A sphere collider around `center` (local space). A scaled object scales the radius by its
// largest scale component, so the sphere stays round.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    [[nodiscard]] float radius() const { return radius_; }
    void SetCenter(const Vector3& center);
    void SetRadius(float radius);

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const override;
    void ReportBadFields() const override;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

}  // namespace engine

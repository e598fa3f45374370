// A capsule collider: a cylinder with round ends, `height` long in total (ends included) along
// the object's own axis `direction` (0 = x, 1 = y, 2 = z), around `center` (local space). The
// scale along that axis scales the height, the larger of the two others the radius.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeBuilderFwd.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] Vector3 center() const { return center_; }
    [[nodiscard]] float radius() const { return radius_; }
    [[nodiscard]] float height() const { return height_; }
    [[nodiscard]] int direction() const { return direction_; }
    void SetCenter(const Vector3& center);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    void ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const override;
    void ReportBadFields() const override;

    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine

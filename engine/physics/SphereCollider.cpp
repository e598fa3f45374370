/*
 * Turns the collider's local centre and radius into a world-space sphere, counting negative scales
 * and a negative radius by their absolute value.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

#include <cmath>

namespace engine {

void SphereCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    const Vector3 s = glm::abs(pose.scale);
    // Radius 0.5 under scale (1, -3, 2) becomes 1.5.
    phys::SetSphere(out, pose.Apply(center), std::abs(radius) * std::max(s.x, std::max(s.y, s.z)));
}

void SphereCollider::ReadShapeFields(ShapeFields& out) const { out = {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }

void SphereCollider::ReportBadFields() const {
    if (radius < 0) Log::Error("SphereCollider on \"{}\": radius {} is negative; its absolute value is used", name(), radius);
}

}  // namespace engine

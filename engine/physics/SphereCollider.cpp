/*
 * Keeps a sphere's local centre and radius and resolves them into a world shape; the setters call
 * ShapeChanged only when a value differs.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    const Vector3& s = pose.scale;
    // Absolute values keep mirrored scales usable: scale (1,-3,2) turns a radius of 0.5 into 1.5.
    const float scale = std::max(std::abs(s.x), std::max(std::abs(s.y), std::abs(s.z)));
    phys::SetSphere(out, pose.Apply(center_), std::abs(radius_) * scale);
}

void SphereCollider::ReportBadFields() const {
    if (radius_ < 0)
        Log::Error("SphereCollider on \"{}\": radius {} is negative; its absolute value is used", name(), radius_);
}

}  // namespace engine

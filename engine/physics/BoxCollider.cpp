/*
 * Holds a box in local space and derives its posed world shape on request. Setters call
 * ShapeChanged only when the value really differs, so repeating a value costs nothing more.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    // Half extents: size (2, 1, 4) at scale (1, -2, 1) gives (1, 1, 2), so mirrored scales work
    // too.
    phys::SetBox(out, pose.Apply(center_), pose.rotation, glm::abs(size_ * pose.scale) * 0.5f);
}

void BoxCollider::ReportBadFields() const {
    if (size_.x < 0 || size_.y < 0 || size_.z < 0)
        Log::Error("BoxCollider on \"{}\": size ({}, {}, {}) has a negative component; its absolute value is used",
                   name(), size_.x, size_.y, size_.z);
}

}  // namespace engine

/*
 * Turns the capsule's local fields into a world-space segment and radius, tolerating bad values,
 * which are reported separately; setters call ShapeChanged only when a value really differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction == direction_) return;
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    // An out-of-range direction falls back to y here, keeping the indexing of `s` and `localAxis`
    // in bounds.
    const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    const Vector3 s = glm::abs(pose.scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius_) * across;
    // Never less than `r`, so a height below the diameter gives a sphere instead of a segment
    // turned inside out. With the default fields and scale (1, 3, 2), `r` is 1, this is 3 and the
    // segment reaches 2 each way.
    const float halfHeight = std::max(std::abs(height_) * s[axis] * 0.5f, r);
    Vector3 localAxis{0, 0, 0};
    localAxis[axis] = 1;
    const Vector3 c = pose.Apply(center_);
    const Vector3 along = pose.rotation * localAxis * (halfHeight - r);
    phys::SetCapsule(out, c - along, c + along, r);
}

// Only logs: the fields keep their bad values, so these messages must match the fallbacks in
// ComputeWorldShape.
void CapsuleCollider::ReportBadFields() const {
    if (direction_ < 0 || direction_ > 2)
        Log::Error("CapsuleCollider on \"{}\": direction {} is not 0 (x), 1 (y) or 2 (z); 1 (y) is used", name(),
                   direction_);
    if (radius_ < 0 || height_ < 0)
        Log::Error("CapsuleCollider on \"{}\": radius {} and height {} must not be negative; absolute values are used",
                   name(), radius_, height_);
}

}  // namespace engine

/*
 * Turns the local fields and the object's pose into a world-space segment and radius. Bad input is
 * made usable instead of rejected: signs are dropped and an unknown direction becomes y, which
 * ReportBadFields logs.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3 s = glm::abs(pose.scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    // The height includes both caps, so half of it cannot be less than the radius. At scale 1,
    // radius 0.5 and height 2 put the segment ends 0.5 from the centre; height 0.6 shrinks the
    // segment to a point.
    const float halfHeight = std::max(std::abs(height) * s[axis] * 0.5f, r);
    Vector3 localAxis{0, 0, 0};
    localAxis[axis] = 1;
    const Vector3 c = pose.Apply(center);
    const Vector3 along = pose.rotation * localAxis * (halfHeight - r);
    phys::SetCapsule(out, c - along, c + along, r);
}

void CapsuleCollider::ReadShapeFields(ShapeFields& out) const { out = {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0}; }

void CapsuleCollider::ReportBadFields() const {
    if (direction < 0 || direction > 2)
        Log::Error("CapsuleCollider on \"{}\": direction {} is not 0 (x), 1 (y) or 2 (z); 1 (y) is used", name(),
                   direction);
    if (radius < 0 || height < 0)
        Log::Error("CapsuleCollider on \"{}\": radius {} and height {} must not be negative; absolute values are used",
                   name(), radius, height);
}

}  // namespace engine

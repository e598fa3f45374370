/*
 * Gives the collider base a box's world shape, its fields as plain numbers and a log message for
 * negative sizes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/Shape.h"

namespace engine {

void BoxCollider::ComputeWorldShape(const phys::Pose& pose, phys::WorldShape& out) const {
    // SetBox gets half extents: size 2 at scale -3 becomes abs(-6) * 0.5 = 3.
    phys::SetBox(out, pose.Apply(center), pose.rotation, glm::abs(size * pose.scale) * 0.5f);
}

void BoxCollider::ReadShapeFields(ShapeFields& out) const { out = {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }

void BoxCollider::ReportBadFields() const {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        Log::Error("BoxCollider on \"{}\": size ({}, {}, {}) has a negative component; its absolute value is used",
                   name(), size.x, size.y, size.z);
}

}  // namespace engine

// Internal to the physics world: exact tests between two world shapes. Triggers only ask
// whether two shapes overlap; solid pairs get a contact manifold of up to four points.
#pragma once

#include "engine/physics/Shape.h"

namespace engine::phys {

inline constexpr int kMaxManifoldPoints = 4;

struct ManifoldPoint {
    Vector3 point;      // midway between the two surfaces
    Vector3 normal;     // unit, from the first shape towards the second
    float separation;   // negative when the shapes overlap
};

struct Manifold {
    int count = 0;
    ManifoldPoint points[kMaxManifoldPoints];
};

[[nodiscard]] bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Contact points whose separation is below `margin` (a small positive skin, so a resting
/// pair stays in contact from step to step).
void CollideShapes(const WorldShape& a, const WorldShape& b, float margin, Manifold& out);

}  // namespace engine::phys

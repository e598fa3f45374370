// An axis-aligned box in world space: what a collider covers, and what the broadphase sorts.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    [[nodiscard]] Vector3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 size() const { return max - min; }
    [[nodiscard]] Vector3 extents() const { return (max - min) * 0.5f; }
    [[nodiscard]] bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    [[nodiscard]] bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace engine

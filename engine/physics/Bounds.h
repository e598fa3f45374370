// An axis-aligned box in world space: what a collider covers, and what the broadphase sorts.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    [[nodiscard]] Vector3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector3 size() const { return max - min; }
    [[nodiscard]] bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

}  // namespace engine

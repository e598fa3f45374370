/*
 * Keeps the enabled lights in one shared list, which Main scans for the strongest.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

ActiveList<Light>& Light::All() {
    static ActiveList<Light> list;
    return list;
}

void Light::OnEnable() { All().Add(this, slot_); }
void Light::OnDisable() { All().Remove(slot_); }

Light* Light::Main() {
    Light* best = nullptr;
    for (std::size_t i = 0; i < All().size(); ++i) {
        Light* light = All()[i];
        // The strict comparison keeps the earlier light on a tie: intensities 1, 3, 3 pick the
        // second.
        if (!best || light->intensity > best->intensity) best = light;
    }
    return best;
}

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine

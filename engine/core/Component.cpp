#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::StartAgainWhenEnabled() {
    // A running component is in this frame's lists already: starting it over there is not a
    // new component's order.
    if (enableCalled_) {
        Log::Error("StartAgainWhenEnabled on \"{}\" while it runs: call it once it is disabled", name());
        return;
    }
    started_ = false;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // In an inactive hierarchy, or while the World is constructing, only the flag changes.
    if (!gameObject_->activeInHierarchy() || World::Current().Constructing()) return;
    World& world = World::Current();
    if (value) world.AwakeAndEnable(this);
    else world.DisableComponent(this, false);
}

}  // namespace engine

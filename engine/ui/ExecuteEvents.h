// Delivering a pointer event to a node: every enabled component of the node that implements the
// handler interface is called, in component order. Bubbling looks for the nearest node, from the
// one hit up its parents, that has such a component (a button's label passes its click to the
// button).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui::ExecuteEvents {

/// Whether `object` has an enabled component implementing `Handler`.
template <typename Handler>
[[nodiscard]] bool CanHandle(const GameObject* object) {
    if (!object) return false;
    for (const auto& component : object->components())
        if (dynamic_cast<const Handler*>(component.get()) && component->isActiveAndEnabled() &&
            !component->IsDestroying())
            return true;
    return false;
}

/// Calls `method` on every enabled component of `object` implementing `Handler`; returns whether
/// any was called.
template <typename Handler>
bool Execute(GameObject* object, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!object) return false;
    bool handled = false;
    // By index: a handler may add components to its own node.
    for (std::size_t i = 0; i < object->components().size(); ++i) {
        Component* component = object->components()[i].get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (!handler || !component->isActiveAndEnabled() || component->IsDestroying()) continue;
        (handler->*method)(data);
        handled = true;
    }
    return handled;
}

/// The nearest node from `start` up its parents that can handle `Handler`; null when none can.
template <typename Handler>
[[nodiscard]] GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

/// Execute on the nearest handler of `start`; returns the node that handled the event.
template <typename Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(start);
    if (target) Execute<Handler>(target, data, method);
    return target;
}

}  // namespace engine::ui::ExecuteEvents

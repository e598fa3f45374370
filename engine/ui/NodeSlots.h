// How UI components claim their slot on their node's rectangle while enabled (see
// RectTransform::Slots), so canvases reach them without looking them up every frame.
#pragma once

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

namespace engine::ui::detail {

/// The node's rectangle; logs a warning naming the node and `kind` when it has a plain transform.
RectTransform* RequireRect(Component& component, std::string_view kind);

template <typename T>
void Attach(T*& slot, T* component, std::string_view kind) {
    if (slot && slot != component) {
        Log::Error("UI node \"{}\" has two enabled {} components; only the first one counts",
                   component->transform()->Path(), kind);
        return;
    }
    slot = component;
}

template <typename T>
void Detach(T*& slot, T* component) {
    if (slot == component) slot = nullptr;
}

}  // namespace engine::ui::detail

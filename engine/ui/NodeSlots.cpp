/*
 * Finds the rectangle a UI component needs at Awake; the null returned for a plain transform is
 * what callers test before touching any slot.
 */
#include "engine/ui/NodeSlots.h"

#include "engine/core/GameObject.h"

namespace engine::ui::detail {

RectTransform* RequireRect(Component& component, std::string_view kind) {
    RectTransform* rect = AsRect(component.transform());
    if (!rect)
        Log::Warning(
            "{} on \"{}\" needs a RectTransform (\"transformType\": \"RectTransform\" in prefabs); it is ignored", kind,
            component.transform()->Path());
    return rect;
}

}  // namespace engine::ui::detail

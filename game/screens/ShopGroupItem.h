// One page of the shop's item pager: the rectangle its six item cells are laid out in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/SkinItem.h"

#include <span>

class ShopGroupItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ShopGroupItem>& type);

    /// Moves the given cells under `RT_ItemParent`, in order.
    void SetValue(std::span<const engine::Ref<SkinItem>> items);

    engine::Ref<engine::ui::RectTransform> RT_ItemParent;
};

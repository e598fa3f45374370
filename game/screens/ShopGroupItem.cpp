/*
 * Moves shop cells under a page's rectangle, skipping empty references and doing nothing without a
 * rectangle.
 */
#include "game/screens/ShopGroupItem.h"

void ShopGroupItem::Reflect(engine::TypeBuilder<ShopGroupItem>& type) { type.Field("RT_ItemParent", &ShopGroupItem::RT_ItemParent); }

void ShopGroupItem::SetValue(std::span<const engine::Ref<SkinItem>> items) {
    engine::ui::RectTransform* parent = RT_ItemParent.Get();
    if (!parent) return;
    for (const engine::Ref<SkinItem>& item : items)
        if (SkinItem* cell = item.Get()) {
            cell->transform()->SetParent(parent, false);
            // A cell already under this parent moves to the end, so the order follows the span.
            cell->transform()->SetAsLastSibling();
        }
}

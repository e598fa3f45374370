/*
 * Lays children out one axis at a time, with the same code serving rows and columns: vertical_
 * decides which axis is the main one. SizeOf reduces each child to a minimum, preferred and
 * flexible size, from which both PreferredSize and ArrangeAxis work. Across the main axis each
 * child is fitted by itself; along it the sizes are first totalled, then a second pass places the
 * children one after another.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
    type.Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(spacing);
    hash.Add(childControlWidth);
    hash.Add(childControlHeight);
    hash.Add(childForceExpandWidth);
    hash.Add(childForceExpandHeight);
    hash.Add(reverseArrangement);
    hash.Add(vertical_);
}

// A controlled child keeps a minimum of 0 and may shrink to nothing. An uncontrolled one has its
// minimum equal to its preferred size, so it never shrinks.
HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::SizeOf(const RectTransform& child,
                                                                                   int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSize size{};
    if (control) {
        size.preferred = LayoutUtility::GetPreferredSize(child, axis);
    } else {
        size.min = size.preferred = child.sizeDelta()[axis];
    }
    if (expand) size.flexible = 1;
    return size;
}

// Sizes add up along the main axis, while across it the largest child decides. Three children 50
// wide with spacing 10 need 150 + 20 = 170 in a row, but 50 in a column, before padding.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const bool alongMain = (axis == 1) == vertical_;
    float total = 0;
    int count = 0;
    ForEachChild([&](RectTransform& child) {
        const float preferred = SizeOf(child, axis).preferred;
        total = alongMain ? total + preferred : std::max(total, preferred);
        ++count;
    });
    if (alongMain && count > 1) total += spacing * static_cast<float>(count - 1);
    return total + (axis == 0 ? padding.horizontal() : padding.vertical());
}

// Widths go first because a child's preferred height can depend on its current width, as a
// flexible grid's does.
void HorizontalOrVerticalLayoutGroup::Arrange() {
    ArrangeAxis(0);
    ArrangeAxis(1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    const RectTransform* own = rectTransform();
    const Rect ownRect = own->rect();
    const float size = axis == 0 ? ownRect.width : ownRect.height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const float paddingTotal = axis == 0 ? padding.horizontal() : padding.vertical();

    if ((axis == 1) != vertical_) {
        // Across the row: each child on its own, aligned in the room left by the padding.
        const float inner = size - paddingTotal;
        ForEachChild([&](RectTransform& child) {
            const ChildSize s = SizeOf(child, axis);
            // A controlled child with preferred size 50 and 80 units inside the padding gets 50,
            // or the full 80 when it expands.
            const float room = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, room);
            if (control)
                SetChildAlongAxis(child, axis, start, room);
            else
                SetChildAlongAxis(child, axis, start + (room - child.sizeDelta()[axis]) * alignment);
        });
        return;
    }

    // Padding is counted in from the start, so the totals compare directly with the group's full
    // size.
    float totalMin = paddingTotal, totalPreferred = paddingTotal, totalFlexible = 0;
    int count = 0;
    ForEachChild([&](RectTransform& child) {
        const ChildSize s = SizeOf(child, axis);
        totalMin += s.min;
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
        ++count;
    });
    if (count == 0) return;
    totalMin += spacing * static_cast<float>(count - 1);
    totalPreferred += spacing * static_cast<float>(count - 1);

    float position = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    const float surplus = size - totalPreferred;
    // Spare room either moves the whole block by childAlignment or is split among expanding
    // children: a surplus of 60 over three gives 20 each. StartOffset expects a size without
    // padding, hence the subtraction.
    if (surplus > 0) {
        if (totalFlexible == 0)
            position = StartOffset(axis, totalPreferred - paddingTotal);
        else
            flexibleShare = surplus / totalFlexible;
    }
    // Short of room, controlled children shrink from their preferred towards their minimum size.
    const float fraction =
        totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;

    // With no padding or spacing, controlled children preferring 200 in all within 150 units get a
    // fraction of 0.75, so one preferring 80 becomes 60 long. Uncontrolled children make both
    // totals equal, and the fraction stays 0.
    auto place = [&](RectTransform& child) {
        const ChildSize s = SizeOf(child, axis);
        const float childSize = s.min + (s.preferred - s.min) * fraction + s.flexible * flexibleShare;
        if (control)
            SetChildAlongAxis(child, axis, position, childSize);
        else
            SetChildAlongAxis(child, axis, position + (childSize - child.sizeDelta()[axis]) * alignment);
        // Advances by the child's share, not its own size, so an uncontrolled child that expands
        // still keeps its whole share free.
        position += childSize + spacing;
    };
    if (!reverseArrangement) {
        ForEachChild(place);
        return;
    }
    // ForEachChild only walks forwards, so its filter is repeated here. It must accept the same
    // children as the totals above, and TakesPart has to run before the pointer is dereferenced.
    const auto& children = transform()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        RectTransform* child = AsRect(*it);
        if (TakesPart(child)) place(*child);
    }
}

}  // namespace engine::ui

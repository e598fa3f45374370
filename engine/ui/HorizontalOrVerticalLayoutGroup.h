// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart:
// page dots, tab bars, lists of entries. Along either axis the group may set the children's
// sizes to their preferred sizes (childControlWidth / Height) and hand out the spare room
// (childForceExpandWidth / Height); otherwise the children keep their own sizes and are only
// placed. Both switches are off unless set.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    /// Lays the children out from the last to the first.
    bool reverseArrangement = false;

    [[nodiscard]] float PreferredSize(int axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange() override;
    void HashSettings(LayoutHash& hash) const override;

private:
    struct ChildSize {
        float min, preferred, flexible;
    };
    [[nodiscard]] ChildSize SizeOf(const RectTransform& child, int axis) const;
    void ArrangeAxis(int axis);

    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui

// The base of components that place the children of their node: padding inside the node's
// rectangle, where a block smaller than the room sits (childAlignment), and the bookkeeping that
// re-arranges the children only when they, their sizes or the node's rectangle change. Children
// taking part are the active rectangles that no LayoutElement leaves out, in sibling order.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/TextAnchor.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace engine::ui {

/// Space kept free inside a rectangle, in canvas units.
struct RectOffset {
    static void Reflect(TypeBuilder<RectOffset>& type);
    float left = 0, right = 0, top = 0, bottom = 0;
    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }
};

/// A running hash of the values a layout depends on.
struct LayoutHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t bits);
    void Add(float number);
    void Add(bool flag) { Add(static_cast<std::uint64_t>(flag)); }
    void Add(int number) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(number))); }
};

class LayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& type);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The size the children need along `axis` (0 the width), padding included.
    [[nodiscard]] virtual float PreferredSize(int axis) const = 0;

    /// Arranges the children if anything the layout depends on changed since the last time.
    void UpdateIfChanged();
    /// Arranges the children now.
    void Rebuild();

    [[nodiscard]] RectTransform* rectTransform() const { return rect_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Arrange() = 0;
    /// Adds the settings of the concrete layout to the hash.
    virtual void HashSettings(LayoutHash& hash) const = 0;

    /// Calls `f(RectTransform&)` for each child taking part, in order.
    template <typename F>
    void ForEachChild(F&& f) const;
    [[nodiscard]] int ChildCount() const;
    /// Offset from the leading edge (left, or top for axis 1) of a block of `required` units
    /// (padding excluded) placed by childAlignment.
    [[nodiscard]] float StartOffset(int axis, float required) const;
    /// 0, 0.5 or 1 along `axis` (from the top for axis 1).
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    /// Places `child` `position` from the leading edge along `axis`, `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    /// Same, keeping the child's own size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    /// Active, not being destroyed, and not left out by a LayoutElement.
    [[nodiscard]] static bool TakesPart(const RectTransform* child);

private:
    [[nodiscard]] std::uint64_t Signature() const;

    RectTransform* rect_ = nullptr;
    std::uint64_t signature_ = 0;
    bool arranged_ = false;
};

template <typename F>
void LayoutGroup::ForEachChild(F&& f) const {
    for (Transform* child : transform()->children()) {
        RectTransform* rect = AsRect(child);
        if (TakesPart(rect)) f(*rect);
    }
}

}  // namespace engine::ui

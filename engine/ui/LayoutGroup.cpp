/*
 * Decides when a layout has to run and supplies the placement arithmetic that concrete layouts
 * share. UpdateIfChanged hashes the layout's inputs into a signature and calls the derived Arrange
 * only when it differs from the stored one, while Rebuild arranges regardless. Both store the
 * signature taken after arranging. The group claims its node's slot while enabled, and without a
 * RectTransform it does nothing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/NodeSlots.h"

#include <cstring>

namespace engine::ui {

void RectOffset::Reflect(TypeBuilder<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Mixes in all eight bytes, lowest first. Each step depends on the value so far, so the order of
// Add calls matters and swapped siblings give another hash.
void LayoutHash::Add(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) {
        value ^= (bits >> (i * 8)) & 0xffu;
        value *= 1099511628211ull;
    }
}

// Hashes the bit pattern, so even the smallest change of a float counts.
void LayoutHash::Add(float number) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    Add(static_cast<std::uint64_t>(bits));
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::Awake() { rect_ = detail::RequireRect(*this, "A layout group"); }

void LayoutGroup::OnEnable() {
    if (!rect_) return;
    detail::Attach(rect_->slots().layoutGroup, this, "layout group");
    // Children may have changed while the group was disabled, so the next update arranges whatever
    // the signature says.
    arranged_ = false;
}

void LayoutGroup::OnDisable() {
    if (rect_) detail::Detach(rect_->slots().layoutGroup, this);
}

bool LayoutGroup::TakesPart(const RectTransform* child) {
    return child && child->gameObject()->activeInHierarchy() && !child->IsDestroying() &&
           !LayoutUtility::IgnoresLayout(*child);
}

int LayoutGroup::ChildCount() const {
    int count = 0;
    ForEachChild([&count](RectTransform&) { ++count; });
    return count;
}

// Child positions are not included, so moving a child by hand does not trigger a new layout, but
// resizing it does. Needs a non-null rect_, which both callers check.
std::uint64_t LayoutGroup::Signature() const {
    LayoutHash hash;
    const Rect own = rect_->rect();
    hash.Add(own.width);
    hash.Add(own.height);
    hash.Add(padding.left);
    hash.Add(padding.right);
    hash.Add(padding.top);
    hash.Add(padding.bottom);
    hash.Add(static_cast<int>(childAlignment));
    HashSettings(hash);
    ForEachChild([&hash](RectTransform& child) {
        // Index and generation together tell a new child from a destroyed one whose index it
        // reuses.
        hash.Add(static_cast<std::uint64_t>(child.HandleIndex()) << 32 | child.HandleGeneration());
        hash.Add(child.sizeDelta().x);
        hash.Add(child.sizeDelta().y);
        hash.Add(child.pivot().x);
        hash.Add(child.pivot().y);
        hash.Add(LayoutUtility::GetPreferredWidth(child));
        hash.Add(LayoutUtility::GetPreferredHeight(child));
    });
    return hash.value;
}

void LayoutGroup::UpdateIfChanged() {
    if (!rect_) return;
    // Children that size themselves go first: their sizes are what this layout places.
    ForEachChild([](RectTransform& child) {
        if (ContentSizeFitter* fitter = child.slots().fitter) fitter->UpdateIfChanged();
    });
    // Taken after the fitters have run, so their new sizes are already part of the comparison.
    const std::uint64_t before = Signature();
    if (arranged_ && before == signature_) return;
    Arrange();
    arranged_ = true;
    // Arranging sets the children's sizes; what it leaves behind is the state to compare with.
    signature_ = Signature();
}

void LayoutGroup::Rebuild() {
    if (!rect_) return;
    Arrange();
    arranged_ = true;
    signature_ = Signature();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives column 2 and
    // row 1, so 1 across and 0.5 down.
    const int anchor = static_cast<int>(childAlignment);
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding.horizontal() : padding.vertical());
    const Rect own = rect_->rect();
    const float available = axis == 0 ? own.width : own.height;
    // In a width of 300 with padding 10 left and 20 right, a centred block of 170 leaves 100 over
    // and starts at 10 + 50 = 60. A block too large for the room makes the remainder negative, so
    // a centred one sticks out on both sides.
    return (axis == 0 ? padding.left : padding.top) + (available - withPadding) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, child.sizeDelta()[axis]);
}

}  // namespace engine::ui

/*
 * Places a node inside its parent's rectangle and keeps its local position in step with the anchor
 * reference point. Setters first let UpdateLayout take in a new parent under the old values, then
 * change a field and call Recompute, which moves the node and passes a changed rectangle down to
 * child rectangles. Reads of derived values also go through UpdateLayout, which costs only a
 * handle comparison when the parent is the same. The two positions are tied by reference_:
 * anchored = local - reference_.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <typeinfo>

namespace engine::ui {

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    // Listed in the order a prefab usually sets them; each is applied as it is read.
    type.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

RectTransform* AsRect(Transform* transform) {
    // RectTransform is final, so comparing the dynamic type is enough and cheaper than a cast.
    return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
}

const RectTransform* AsRect(const Transform* transform) {
    return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(transform)
                                                                    : nullptr;
}

void RectTransform::Awake() { UpdateLayout(); }

void RectTransform::UpdateLayout() {
    const Transform* p = parent();
    // No parent is recorded as index 0, generation 0.
    const std::uint32_t index = p ? p->HandleIndex() : 0, generation = p ? p->HandleGeneration() : 0;
    // Every change of this node or of its parent's rectangle recomputes at once; only a new
    // parent is noticed here.
    if (laidOut_ && index == parentIndex_ && generation == parentGeneration_) return;
    Recompute();
}

void RectTransform::Recompute() {
    const Transform* p = parent();
    const std::uint32_t index = p ? p->HandleIndex() : 0, generation = p ? p->HandleGeneration() : 0;
    Rect parentRect{};
    // A plain or missing parent counts as an empty rectangle at the origin, so the size is then
    // sizeDelta_ and the reference point is (0, 0).
    if (const RectTransform* parentRectTransform = AsRect(p)) parentRect = parentRectTransform->rect();
    const Vector2 parentMin{parentRect.x, parentRect.y}, parentSize{parentRect.width, parentRect.height};

    // Along x, with a parent from -200 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the
    // size is 400 * 1 - 20 = 380 and the reference is -200 + 400 * 0.5 = 0.
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Vector2 reference = parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);

    // The same parent: keep the anchored position by moving with the reference point. A fresh
    // node treats its local position as its anchored position; a re-parented one keeps its
    // local position.
    const bool sameParent = laidOut_ && index == parentIndex_ && generation == parentGeneration_;
    // If the reference goes from 50 to 80 under the same parent, a local x of 60 becomes 90 and
    // the anchored 10 stays. A new parent makes previous equal to reference, so nothing moves.
    const Vector2 previous = sameParent ? reference_ : (laidOut_ ? reference : Vector2{0, 0});
    if (reference != previous) {
        Vector3 local = localPosition();
        local.x += reference.x - previous.x;
        local.y += reference.y - previous.y;
        SetLocalPosition(local);
    }
    // Stored before the children are visited: each child reads this node's rect(), and
    // UpdateLayout must find the parent handle current there, or it would recompute again.
    reference_ = reference;
    parentIndex_ = index;
    parentGeneration_ = generation;
    laidOut_ = true;

    const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Children depend on this rectangle alone, so a node that merely moved need not pass anything
    // down.
    if (rect == rect_) return;
    rect_ = rect;
    for (Transform* child : children())
        if (RectTransform* childRect = AsRect(child)) childRect->Recompute();
}

Rect RectTransform::rect() const {
    UpdateLayout();
    return rect_;
}

Vector2 RectTransform::anchoredPosition() const {
    // Must come before localPosition() is read, since a recompute can move the node as well as the
    // reference.
    UpdateLayout();
    const Vector3 local = localPosition();
    return Vector2{local.x, local.y} - reference_;
}

// With size 100, pivot 0.5 and anchored position 20, the offsets are 20 - 50 = -30 and 20 + 50 =
// 70.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2{1, 1} - pivot_); }

// Needs a current reference_, so callers bring the layout up to date first; z is kept.
void RectTransform::ChangeAnchoredPosition(Vector2 value) {
    const Vector3 local = localPosition();
    SetLocalPosition({reference_.x + value.x, reference_.y + value.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    UpdateLayout();
    ChangeAnchoredPosition(value);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    // Without this, Recompute could meet a new parent and new anchors together and would keep the
    // local position instead of the anchored one.
    UpdateLayout();
    anchorMin_ = value;
    Recompute();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    UpdateLayout();
    anchorMax_ = value;
    Recompute();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    UpdateLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Recompute();
}

void RectTransform::SetPivot(Vector2 value) {
    UpdateLayout();
    pivot_ = value;
    Recompute();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    UpdateLayout();
    sizeDelta_ = value;
    Recompute();
}

// Moves the lower-left corner and leaves offsetMax as it was. From size 100, pivot 0.5, anchored
// 0, a value of -30 gives offset 20, size 80 and anchored 10, so the edges are -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    const Vector2 anchored = anchoredPosition() + offset * (Vector2{1, 1} - pivot_);
    sizeDelta_ -= offset;
    Recompute();
    ChangeAnchoredPosition(anchored);
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
// growth.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    const Vector2 anchored = anchoredPosition() + offset * pivot_;
    sizeDelta_ += offset;
    Recompute();
    ChangeAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    Rect parentRect{};
    if (const RectTransform* parentRectTransform = AsRect(parent())) parentRect = parentRectTransform->rect();
    const float parentSize = i == 0 ? parentRect.width : parentRect.height;
    Vector2 delta = sizeDelta();
    // Takes off what the anchors already span: a parent 400 wide with anchors 0.25 and 0.75 spans
    // 200, so a size of 150 needs a delta of -50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    UpdateLayout();
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // Read while reference_ still belongs to the old anchors; this preserves the anchored position
    // on the other axis.
    const Vector2 keep = anchoredPosition();
    Recompute();
    Vector2 anchored = keep;
    // For the right edge with inset 10, size 50 and pivot 0.5 this is -10 - 25 = -35, which puts
    // the node's right side 10 inside the parent's.
    anchored[i] = end ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
    ChangeAnchoredPosition(anchored);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners = {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
               Vector3{r.xMax(), r.y, 0}};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const glm::mat4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners) corner = Vector3(toWorld * glm::vec4(corner, 1));
}

}  // namespace engine::ui

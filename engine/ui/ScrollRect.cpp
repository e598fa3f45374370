/*
 * Moves a content rectangle behind a view rectangle, comparing the two in the view's local
 * coordinates. UpdateBounds measures both, and the offset and normalized-position code works from
 * its results, so it has to run before them and again after the content moves. Drag events place
 * the content from the start points saved in OnBeginDrag. LateUpdate glides or springs the content
 * when no drag is running, estimates the velocity during one, and reports changes by comparing
 * with the previous frame.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::ui {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {

/// A critically damped spring towards `target`, the ease-out of content springing back.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0; the spring then lands almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

/// How far content pulled `overStretching` past the edge of a view `viewSize` long shows.
float RubberDelta(float overStretching, float viewSize) {
    // The result grows ever more slowly and stays below viewSize: in a view of 500, a pull of 100
    // shows about 50 and a pull of 500 about 177.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get()) return view;
    return AsRect(transform());
}

bool ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    detail::UpdateLayoutBelow(*c);
    const Rect viewRect = view->rect();
    viewBounds_ = {{viewRect.x, viewRect.y}, {viewRect.xMax(), viewRect.yMax()}};

    // Going through world space takes the content's scale and rotation into account; the result is
    // the box around its four corners in view coordinates.
    std::array<Vector3, 4> corners;
    c->GetWorldCorners(corners);
    Vector2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : corners) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = glm::min(min, Vector2{local.x, local.y});
        max = glm::max(max, Vector2{local.x, local.y});
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 size = max - min, center = (min + max) * 0.5f;
    const Vector2 viewSize = viewBounds_.size(), pivot = c->pivot();
    // Example: a view from -200 to 200 and content from 100 to 200 with pivot 1 have an excess of
    // 300. The center moves from 150 to 0 and the size becomes 400, so short content resting at
    // the top counts as in place.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    // With a view from 0 to 100 and content from 0 to 300, a delta of 20 opens a gap at the lower
    // edge and gives -20. UpdateBounds makes the content at least as long as the view, so both
    // edges cannot be open at once.
    const Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (min[axis] > viewBounds_.min[axis])
            offset[axis] = viewBounds_.min[axis] - min[axis];
        else if (max[axis] < viewBounds_.max[axis])
            offset[axis] = viewBounds_.max[axis] - max[axis];
    }
    return offset;
}

// Needs content to be set. An axis that is switched off keeps its value, and the bounds are
// measured again because later steps of the same frame read them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

// Measured in the view rather than in the content, because a drag moves the content and would
// shift its own measure.
bool ScrollRect::LocalCursor(Vector2 screen, Vector2& out) const {
    RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                       *view, screen, RectTransformUtility::CanvasCamera(*view), out);
}

// Stops a glide before the drag itself begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // Measured from where the finger went down, so the content stays under the finger even
    // though the drag only begins once it has moved a little.
    if (!content || !UpdateBounds() || !LocalCursor(eventData.pressPosition, pointerStartLocalCursor_)) return;
    contentStartPosition_ = content->anchoredPosition();
    // Set only once both start points are known, since OnDrag relies on them.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 cursor{};
    if (!dragging_ || !content || !LocalCursor(eventData.position, cursor)) return;
    UpdateBounds();
    // Worked out from the start of the drag instead of added up per event, so corrections at the
    // edges do not build up.
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge, which is the final result for Clamped. Elastic
    // then gives part of the pull back: 100 too far in a view of 500 has offset -100, and
    // subtracting about -50 leaves the content about 50 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewBounds_.size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate carries on from it as a glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// Takes the present state as the starting point, so that enabling alone is not reported as a
// scroll.
void ScrollRect::OnEnable() {
    hasPrevious_ = false;
    if (UpdateBounds()) {
        prevContentBounds_ = contentBounds_;
        prevViewBounds_ = viewBounds_;
        prevPosition_ = content->anchoredPosition();
        hasPrevious_ = true;
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    if (!UpdateBounds()) return;
    RectTransform* c = content.Get();
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && dt > 0 && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The spring starts with the current velocity, so a glide that runs past the edge
                // turns around smoothly.
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: with 0.135, two
                // steps of half a second each leave about 0.367, together 0.135.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        // Also runs without inertia, so clamped content returns to the edge after the view or the
        // content changes size.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 dragVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in this frame's speed with a weight of dt * 10, for example 0.2 at 0.02 s, so one
        // jerky frame does not decide the glide, while a finger held still lets the speed fade.
        velocity_ = glm::mix(velocity_, dragVelocity, std::min(dt * 10, 1.0f));
    }
    const Vector2 position = c->anchoredPosition();
    // Comparing the bounds too reports a resize that changes the normalized position without
    // moving the content.
    const bool moved = !hasPrevious_ || position != prevPosition_ || contentBounds_.min != prevContentBounds_.min ||
                       contentBounds_.max != prevContentBounds_.max || viewBounds_.min != prevViewBounds_.min ||
                       viewBounds_.max != prevViewBounds_.max;
    // Saved before the callback, so if a listener scrolls the content, the next frame sees that as
    // a change.
    prevContentBounds_ = contentBounds_;
    prevViewBounds_ = viewBounds_;
    prevPosition_ = position;
    if (moved && hasPrevious_) onValueChanged.Invoke(normalizedPosition());
    hasPrevious_ = true;
}

float ScrollRect::NormalizedAxis(int axis) {
    if (!UpdateBounds()) return 0;
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // Nothing is hidden here, so dividing would be meaningless; the answer is one end or the
    // other.
    if (hidden <= 1e-4f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // Content 300 long in a view of 100 hides 200; if it starts 50 below the view's lower edge,
    // the result is 0.25.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!UpdateBounds()) return;
    RectTransform* c = content.Get();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of NormalizedAxis: 0.25 with 200 hidden puts the content's lower edge 50 below
    // the view's. The value is not limited, so one outside 0..1 places the content past an edge.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = position[axis] + contentMin - contentBounds_.min[axis];
    if (std::abs(target - position[axis]) > 0.01f) {
        position[axis] = target;
        // Set directly, so code can also scroll an axis that is closed to dragging.
        c->SetAnchoredPosition(position);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

}  // namespace engine::ui

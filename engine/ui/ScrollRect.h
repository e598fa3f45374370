// A viewport onto content larger than it (the shop's pages, long lists): dragging moves the
// content, released content keeps gliding and slows down (inertia), and content pulled past its
// edges either stops there (Clamped) or stretches with resistance and springs back (Elastic).
// The scroll position reads and writes as 0..1 per axis (0 = left / bottom edge of the content
// at the viewport's edge). It runs on unscaled time, so it works while the game is paused.
// Other components on the same node receive the same begin-drag and end-drag events (a pager
// snapping to pages).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    /// The visible area; the scroll rect's own node when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back inside the viewport.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the speed left after one second of gliding.
    float decelerationRate = 0.135f;

    /// Called with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    [[nodiscard]] float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    [[nodiscard]] float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    /// Content units per second.
    [[nodiscard]] Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = {0, 0}; }
    [[nodiscard]] bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        [[nodiscard]] Vector2 size() const { return max - min; }
    };
    [[nodiscard]] RectTransform* ViewRect() const;
    /// Brings content and view bounds up to date; false without content.
    bool UpdateBounds();
    /// How far the content must move to be back inside, if it moved by `delta` first.
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    [[nodiscard]] float NormalizedAxis(int axis);
    [[nodiscard]] bool LocalCursor(Vector2 screen, Vector2& out) const;

    Bounds contentBounds_, viewBounds_, prevContentBounds_, prevViewBounds_;
    Vector2 velocity_{0, 0};
    Vector2 pointerStartLocalCursor_{0, 0}, contentStartPosition_{0, 0}, prevPosition_{0, 0};
    bool dragging_ = false;
    bool hasPrevious_ = false;
};

}  // namespace engine::ui

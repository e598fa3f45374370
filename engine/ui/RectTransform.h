// The transform of UI nodes: a rectangle placed inside its parent's rectangle by anchors, a
// pivot, a size and an anchored position. Anchors are fractions of the parent's rectangle
// (min = max pins the node to a point, min ≠ max stretches it); the pivot is the fraction of the
// node's own rectangle that its position refers to and that it rotates and scales about.
//
// The local position stays the truth, so transform tweens and plain Transform calls keep
// working on UI nodes: the anchored position is the local position measured from the anchor
// reference point. When that point moves (the parent resizes, the node's anchors or pivot
// change) the node moves with it, keeping its anchored position. Rectangles are recomputed
// only when something they depend on changes, and the change is passed down at once, so world
// positions read right after a change are already correct. After re-parenting, the local
// position is kept and the anchored position follows from it.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/resources/TypeRegistry.h"

#include <array>
#include <cstdint>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class Graphic;
class GraphicRaycaster;
class LayoutElement;
class LayoutGroup;
class Outline;
class RectMask2D;

enum class Axis { Horizontal, Vertical };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform final : public Transform {
public:
    static void Reflect(TypeBuilder<RectTransform>& type);

    [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] Vector2 pivot() const { return pivot_; }
    [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
    /// Position of the pivot relative to the anchor reference point.
    [[nodiscard]] Vector2 anchoredPosition() const;
    /// Lower-left corner relative to the lower-left anchor.
    [[nodiscard]] Vector2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    [[nodiscard]] Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    /// Makes the rectangle `size` long along `axis` whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Pins the node to one edge of its parent, `inset` from it and `size` long across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The rectangle in local coordinates: the pivot is at the origin.
    [[nodiscard]] Rect rect() const;
    /// The rectangle's corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    /// Brings the rectangle up to date now (it is also kept up to date on every read).
    void ForceUpdateRectTransforms() { UpdateLayout(); }

    /// The UI components of this node that canvases reach without looking them up; each one
    /// fills its slot while it is enabled.
    struct Slots {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        Outline* outline = nullptr;
    };
    [[nodiscard]] const Slots& slots() const { return slots_; }
    [[nodiscard]] Slots& slots() { return slots_; }

    void Awake() override;

    /// Rechecks the parent: a new parent means a new anchor reference and rectangle.
    void UpdateLayout();

private:
    void Recompute();
    /// Moves the pivot to `value` from the current reference point.
    void ChangeAnchoredPosition(Vector2 value);
    /// Reading keeps the derived values current; that changes no visible state.
    void UpdateLayout() const { const_cast<RectTransform*>(this)->UpdateLayout(); }

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // Derived from the fields above and the parent's rectangle.
    Rect rect_{-50, -50, 100, 100};
    Vector2 reference_{0, 0};
    std::uint32_t parentIndex_ = 0, parentGeneration_ = 0;
    bool laidOut_ = false;
    Slots slots_;
};

/// The node's transform as a rectangle, or null when it is a plain transform.
[[nodiscard]] RectTransform* AsRect(Transform* transform);
[[nodiscard]] const RectTransform* AsRect(const Transform* transform);

}  // namespace engine::ui

// The walk that drawing, pointer hits and layout share: from a root canvas down its nodes in
// sibling order, carrying each node's matrix to the screen, its canvas groups' alpha and raycast
// flags, whether its nearest canvas takes pointer hits, and the clip of the masks above it.
// Internal to the UI folder.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

struct NodeState {
    glm::mat4 localToRoot{1};
    Matrix2D toScreen{1};
    float alpha = 1;
    bool blocksRaycasts = true;
    /// The nearest canvas carries an enabled GraphicRaycaster.
    bool raycastable = false;
    /// `clip` (screen pixels) limits this node.
    bool clipped = false;
    Rect clip{};
};

[[nodiscard]] Matrix2D Affine2D(const glm::mat4& m);
/// Bounding box on screen of `local` under `toScreen`.
[[nodiscard]] Rect ScreenBounds(const Matrix2D& toScreen, const Rect& local);
[[nodiscard]] bool Overlaps(const Rect& a, const Rect& b);

/// Whether walks enter the node: active, and not being destroyed.
[[nodiscard]] bool Walkable(const Transform& node);

/// The state of `node` below `parent` (null for the canvas root) in a canvas whose root maps to
/// the screen by `canvasToScreen`. Brings the node's layout up to date first.
[[nodiscard]] NodeState Descend(const NodeState* parent, Transform& node, RectTransform* rect,
                                const Matrix2D& canvasToScreen);

/// Adds the node's mask (if any) to `state`'s clip, for what lies below the node; returns
/// whether it has one.
bool ApplyMask(NodeState& state, RectTransform* rect);

/// Runs pending layout of every node below `node`, without drawing.
void UpdateLayoutBelow(Transform& node);

}  // namespace engine::ui::detail

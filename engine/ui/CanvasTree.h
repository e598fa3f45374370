// The walk that drawing, pointer hits and layout share: from a root canvas down its nodes in
// sibling order, carrying each node's matrix to the screen, its canvas groups' alpha and raycast
// flags, whether its nearest canvas takes pointer hits, and the clip of the masks above it.
// Internal to the UI folder.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

/// A node's state during a walk. It lives on the walk's stack while the node's subtree is
/// walked, so its children point at it. Its matrices are composed on first use (see `ToScreen`):
/// most nodes of a walk that only lays out or tests a point never need them.
struct NodeState {
    NodeState* parent = nullptr;  // null for the canvas root
    Transform* node = nullptr;
    const Matrix2D* canvasToScreen = nullptr;
    float alpha = 1;
    bool blocksRaycasts = true;
    /// The nearest canvas carries an enabled GraphicRaycaster.
    bool raycastable = false;
    /// `clip` (screen pixels) limits this node.
    bool clipped = false;
    Rect clip{};
    bool composed = false;
    glm::mat4 localToRoot;
    Matrix2D toScreen;
};

[[nodiscard]] Matrix2D Affine2D(const glm::mat4& m);
/// Bounding box on screen of `local` under `toScreen`.
[[nodiscard]] Rect ScreenBounds(const Matrix2D& toScreen, const Rect& local);
[[nodiscard]] bool Overlaps(const Rect& a, const Rect& b);

/// Whether walks enter the node: active, and not being destroyed.
[[nodiscard]] bool Walkable(const Transform& node);

/// The state of `node` below `parent` (null for the canvas root) in a canvas whose root maps to
/// the screen by `canvasToScreen`. Brings the node's layout up to date first.
[[nodiscard]] NodeState Descend(NodeState* parent, Transform& node, RectTransform* rect,
                                const Matrix2D& canvasToScreen);

/// The node's matrix to screen pixels, composed (with its ancestors') on first use. Layout only
/// moves a node's descendants, never the node itself or its ancestors, so composing late reads
/// the same local positions as composing on the way down would.
const Matrix2D& ToScreen(NodeState& state);

/// Adds the node's mask (if any) to `state`'s clip, for what lies below the node; returns
/// whether it has one.
bool ApplyMask(NodeState& state, RectTransform* rect);

/// Runs pending layout of every node below `node`, without drawing.
void UpdateLayoutBelow(Transform& node);

}  // namespace engine::ui::detail

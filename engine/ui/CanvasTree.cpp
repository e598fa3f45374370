/*
 * Carries inherited state down a canvas tree: alpha, raycast flags, clip rectangle and the matrix
 * to the screen. A walk calls Descend once per node with the parent's NodeState, then ApplyMask
 * before going on to the children. Matrices are composed only when ToScreen asks for them, through
 * the chain of parent pointers, so the parents' states have to outlive the children's.
 */
#include "engine/ui/CanvasTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutUtility.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine::ui::detail {

namespace {
// Scales first, then rotates, then translates, as the rightmost matrix acts first on a point.
glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}
}  // namespace

Matrix2D Affine2D(const glm::mat4& m) {
    // Depth is dropped: UI nodes turned about x or y come out foreshortened, as seen from the front.
    Matrix2D r(1);
    r[0] = {m[0][0], m[0][1], 0};
    r[1] = {m[1][0], m[1][1], 0};
    r[2] = {m[3][0], m[3][1], 1};
    return r;
}

// Takes all four corners, because under rotation any of them can be the extreme one; the result is
// the upright box around the turned rectangle.
Rect ScreenBounds(const Matrix2D& toScreen, const Rect& local) {
    const glm::vec3 corners[4] = {
        toScreen * glm::vec3(local.x, local.y, 1), toScreen * glm::vec3(local.xMax(), local.y, 1),
        toScreen * glm::vec3(local.x, local.yMax(), 1), toScreen * glm::vec3(local.xMax(), local.yMax(), 1)};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const glm::vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges count as overlap: x ranges 0 to 10 and 10 to 20 pass.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

bool Walkable(const Transform& node) {
    const GameObject* object = node.gameObject();
    return object->activeInHierarchy() && !object->IsDestroying();
}

NodeState Descend(NodeState* parent, Transform& node, RectTransform* rect, const Matrix2D& canvasToScreen) {
    NodeState state;
    if (parent) {
        state.alpha = parent->alpha;
        state.blocksRaycasts = parent->blocksRaycasts;
        state.raycastable = parent->raycastable;
        state.clipped = parent->clipped;
        state.clip = parent->clip;
    }
    state.parent = parent;
    state.node = &node;
    state.canvasToScreen = &canvasToScreen;
    if (!rect) return state;
    // Layout runs before the children are visited and before ToScreen reads the local position,
    // which it may change.
    rect->UpdateLayout();
    LayoutUtility::UpdateNode(*rect);
    const RectTransform::Slots& slots = rect->slots();
    if (const CanvasGroup* group = slots.group) {
        if (group->ignoreParentGroups()) {
            state.alpha = group->alpha();
            state.blocksRaycasts = group->blocksRaycasts();
        } else {
            state.alpha *= group->alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        }
    }
    // Each canvas decides afresh for its subtree, so a nested canvas without a raycaster turns
    // hits off even below one that has it.
    if (slots.canvas) state.raycastable = slots.raycaster != nullptr;
    return state;
}

const Matrix2D& ToScreen(NodeState& state) {
    if (!state.composed) {
        if (state.parent) {
            ToScreen(*state.parent);
            state.localToRoot = state.parent->localToRoot * LocalMatrix(*state.node);
        } else {
            // The root's own transform is already part of canvasToScreen, so applying it here
            // would count it twice.
            state.localToRoot = glm::mat4(1);
        }
        state.toScreen = *state.canvasToScreen * Affine2D(state.localToRoot);
        state.composed = true;
    }
    return state.toScreen;
}

bool ApplyMask(NodeState& state, RectTransform* rect) {
    if (!rect || !rect->slots().mask) return false;
    const Rect bounds = ScreenBounds(ToScreen(state), rect->rect());
    // Nested masks can only narrow the clip; the parent's state keeps its own, so siblings are
    // unaffected.
    state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
    return true;
}

// Goes parent first, and unlike the paint walk also enters fully transparent groups and empty
// masks.
void UpdateLayoutBelow(Transform& node) {
    if (!Walkable(node)) return;
    if (RectTransform* rect = AsRect(&node)) {
        rect->UpdateLayout();
        LayoutUtility::UpdateNode(*rect);
    }
    for (Transform* child : node.children()) UpdateLayoutBelow(*child);
}

}  // namespace engine::ui::detail

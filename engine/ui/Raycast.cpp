/*
 * Walks the transform tree of each root canvas, handing down a state that gathers clipping and
 * group settings, and tests the graphics it meets against one screen point. Both entry points
 * fetch the roots into one shared vector and update a canvas's placement before using its matrix.
 * They differ in what they keep: one collects the hits of all canvases, the other overwrites a
 * single result and stops at the first canvas that has one.
 */
#include "engine/ui/Raycast.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

struct HitWalk {
    Vector2 point;
    const Matrix2D& canvasToScreen;
    Canvas* canvas;
    std::vector<RaycastResult>* all;  // null: keep only the last (topmost) hit
    RaycastResult last;

    void Node(Transform& node, detail::NodeState* parent) {
        if (!detail::Walkable(node)) return;
        RectTransform* rect = AsRect(&node);
        detail::NodeState state = detail::Descend(parent, node, rect, canvasToScreen);
        // Masks above cut off this node and everything below it.
        if (state.clipped && !state.clip.Contains(point)) return;
        if (rect) Test(*rect, state);
        // Applied after the node's own test, so a mask limits the children but not the graphic on
        // its own node.
        if (detail::ApplyMask(state, rect) && !state.clip.Contains(point)) return;
        for (Transform* child : node.children()) Node(*child, &state);
    }

    void Test(RectTransform& rect, detail::NodeState& state) {
        Graphic* graphic = rect.slots().graphic;
        if (!graphic || !graphic->raycastTarget || !state.blocksRaycasts || !state.raycastable) return;
        // A node scaled to nothing (a pop-up before it opens) cannot be hit.
        const Matrix2D& toScreen = detail::ToScreen(state);
        if (std::abs(glm::determinant(toScreen)) < 1e-12f) return;
        // Back from screen to node coordinates; the third component of 1 makes the matrix's
        // translation count.
        const glm::vec3 local = glm::inverse(toScreen) * glm::vec3(point, 1);
        const Vector2 p{local.x, local.y};
        if (!rect.rect().Contains(p) || !graphic->IsRaycastLocationValid(p)) return;
        const RaycastResult hit{rect.gameObject(), graphic, canvas, point};
        if (all)
            all->push_back(hit);
        else
            last = hit;
    }
};

std::vector<Canvas*>& Roots() {
    static std::vector<Canvas*> roots;
    return roots;
}

}  // namespace

void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    std::vector<Canvas*>& roots = Roots();
    Canvas::RootCanvases(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->UpdatePlacement();
        // Start of this canvas's hits. Reversing from here on leaves earlier canvases in front:
        // hits a, b and then c, d come out as b, a, d, c.
        const std::size_t first = out.size();
        HitWalk walk{screen, canvas->canvasToScreen(), canvas, &out, {}};
        walk.Node(*canvas->transform(), nullptr);
        // The walk finds hits in drawing order; the last drawn is on top.
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
}

RaycastResult RaycastTopmost(Vector2 screen) {
    std::vector<Canvas*>& roots = Roots();
    Canvas::RootCanvases(roots);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->UpdatePlacement();
        HitWalk walk{screen, canvas->canvasToScreen(), canvas, nullptr, {}};
        walk.Node(*canvas->transform(), nullptr);
        if (walk.last.isValid()) return walk.last;
    }
    return {};
}

}  // namespace engine::ui

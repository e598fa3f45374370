/*
 * Resolves a view path to a node, checks that a touch at its centre would click it, and plays that
 * touch over successive frames. FindViewNode turns text into a node, AimTap gives the screen point
 * or a reason to refuse, and UITap::Press puts the pointer down only when there is no reason.
 * UITap then keeps the point and phase, so Step must run once on each later frame; without it the
 * pointer stays down.
 */
#include "app/UITap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>


namespace app {

namespace {

// Looks only at the direct children of each canvas, top canvas first, so the first name match
// wins. Null means either not showing or showing without a node; FindViewNode asks again to tell
// them apart.
engine::Transform* ViewRoot(std::string_view view) {
    UIManager& views = UIManager::Instance();
    if (!views.IsTheUIShowing(view)) return nullptr;
    for (EUICanvas canvas : {EUICanvas::Top, EUICanvas::Middle, EUICanvas::Bottom}) {
        engine::Transform* parent = views.CanvasOf(canvas);
        if (!parent) continue;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            if (child->name() == view) return child;
        }
    }
    return nullptr;
}

// A null node is false even when a canvas is null too.
bool IsCanvasOfViews(const engine::Transform* node) {
    const UIManager& views = UIManager::Instance();
    return node && (node == views.BottomCanvas() || node == views.MiddleCanvas() || node == views.TopCanvas());
}

/// A button whose click cooldown has switched off its own hit-testing.
bool IsCoolingDown(const engine::GameObject& handler) {
    const auto* button = handler.GetComponent<UIButton>();
    // Both signs are needed: a button with time left that still accepts raycasts goes on to the
    // later checks.
    if (!button || button->CDTimer() <= 0) return false;
    const auto* graphic = handler.GetComponent<engine::ui::Graphic>();
    return graphic && !graphic->raycastTarget;
}

}  // namespace

engine::GameObject* FindViewNode(std::string_view path, std::string& error) {
    // "Shop/Buy/Icon" splits into "Shop" and "Buy/Icon"; "Shop" and "Shop/" both leave the rest
    // empty and mean the root.
    const std::size_t slash = path.find('/');
    const std::string_view view = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    engine::Transform* root = ViewRoot(view);
    if (!root) {
        error = UIManager::Instance().IsTheUIShowing(view) ? fmt::format("the view {} has no node tree", view)
                                                            : fmt::format("the view {} is not showing", view);
        return nullptr;
    }
    engine::Transform* node = rest.empty() ? root : root->Find(rest);
    if (!node) {
        error = fmt::format("the view {} has no node \"{}\"", view, rest);
        return nullptr;
    }
    // Success leaves `error` as it was, so callers must test the pointer.
    return node->gameObject();
}

std::string NodePath(const engine::GameObject* node) {
    if (!node) return "nothing";
    std::string path = node->name();
    for (const engine::Transform* t = node->transform()->parent(); t; t = t->parent()) {
        // A view's root sits on one of the view manager's canvases: name it from the view.
        if (IsCanvasOfViews(t)) break;
        path = t->name() + "/" + path;
    }
    return path;
}

engine::Vector2 AimTap(engine::GameObject& node, std::string& error) {
    using namespace engine::ui;
    // Press reads an empty error as success, so an old message must not survive.
    error.clear();
    if (!node.activeInHierarchy()) {
        error = fmt::format("{} is hidden", NodePath(&node));
        return {0, 0};
    }
    auto* rect = AsRect(node.transform());
    if (!rect) {
        error = fmt::format("{} is not a UI node", NodePath(&node));
        return {0, 0};
    }
    // Layout must be current before the centre is read, or the tap could aim at an outdated
    // position.
    Canvas::ForceUpdateCanvases();
    const engine::Vector2 point = EventSystem::ScreenCenterOf(*rect);
    // The far edges are outside: at width 720, x = 719.5 passes and x = 720 fails.
    if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(engine::Input::screenWidth) ||
        point.y >= static_cast<float>(engine::Input::screenHeight)) {
        error = fmt::format("{} is off screen (its centre is at {:.0f}, {:.0f})", NodePath(&node), point.x, point.y);
        return point;
    }
    engine::GameObject* wanted = ExecuteEvents::GetEventHandler<IPointerClickHandler>(&node);
    if (!wanted) {
        error = fmt::format("{} takes no click", NodePath(&node));
        return point;
    }
    // This comes before the hit test, which would otherwise report the node as covered.
    if (IsCoolingDown(*wanted)) {
        error = fmt::format("{} is in its click cooldown (the tap would land on {})", NodePath(wanted),
                            NodePath(EventSystem::TopmostAt(point)));
        return point;
    }
    if (const auto* selectable = wanted->GetComponent<Selectable>(); selectable && !selectable->IsInteractable()) {
        error = fmt::format("{} is not interactable", NodePath(wanted));
        return point;
    }
    engine::GameObject* clicked = EventSystem::ClickTargetAt(point);
    // Click handlers are compared, not the graphics hit, so a button's own label on top of it does
    // not count as cover.
    if (clicked != wanted) {
        engine::GameObject* topmost = EventSystem::TopmostAt(point);
        error = topmost ? fmt::format("{} is covered by {}", NodePath(&node), NodePath(topmost))
                        : fmt::format("nothing takes a touch at the centre of {}", NodePath(&node));
        // The topmost node may pass its click to another handler; name that one as well.
        if (topmost && clicked && clicked != topmost) error += fmt::format(" (the tap would click {})", NodePath(clicked));
    }
    return point;
}

bool UITap::Press(engine::GameObject& node, std::string& error) {
    if (Busy()) {
        error = "a tap is already under way";
        return false;
    }
    const engine::Vector2 point = AimTap(node, error);
    // A refused tap returns before the phase or the pointer changes.
    if (!error.empty()) return false;
    _point = point;
    _phase = Phase::Pressed;
    engine::Input::SetPointer(0, true, _point);
    return true;
}

bool UITap::Press(std::string_view path, std::string& error) {
    engine::GameObject* node = FindViewNode(path, error);
    return node && Press(*node, error);
}

// Press on frame 1, release on frame 2 (true), idle on frame 3 (false). Calling it in the same
// frame as Press would lift the finger before that frame reads the press.
bool UITap::Step() {
    switch (_phase) {
        case Phase::Idle: return false;
        case Phase::Pressed:
            engine::Input::SetPointer(0, false, _point);
            _phase = Phase::Released;
            return true;
        case Phase::Released: _phase = Phase::Idle; return false;
    }
    return false;
}

}  // namespace app

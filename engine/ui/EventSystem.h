// Turns the first touch into pointer events for the UI. Each frame it finds the topmost raycast
// target under the touch and sends, to the nearest node up the parents that handles each:
// enter and exit as the touch moves over nodes (to every node of the chain that gained or lost
// the pointer), down when the touch begins, up when it ends, click when it ends on the node
// that took the press, and begin-drag / drag / end-drag once the touch has moved
// `pixelDragThreshold` pixels on something draggable — which also cancels the click, so
// dragging a scroll view never presses the buttons in it. Lifting the finger exits everything.
//
// One event system runs at a time: the most recently enabled one (`current`). The queries
// below work without one, for code that asks what a tap would hit (the scenario runner, the
// steering input that ignores touches on the UI).
#pragma once

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Raycast.h"

#include <vector>

namespace engine::ui {

class RectTransform;

class EventSystem final : public Component {
public:
    static void Reflect(TypeBuilder<EventSystem>& type);

    /// Screen pixels the touch must move before a drag begins.
    int pixelDragThreshold = 10;

    /// The event system that processes input, or null.
    [[nodiscard]] static EventSystem* current();

    /// The pointer as of the last processed frame.
    [[nodiscard]] const PointerEventData& pointer() const { return pointer_; }
    /// Whether the touch is over a node that took pointer-enter (any raycast target).
    [[nodiscard]] bool IsPointerOverGameObject() const;

    // ---- queries ----

    /// The node of the topmost raycast target at a screen point, or null.
    [[nodiscard]] static GameObject* TopmostAt(Vector2 screen);
    /// The node a tap at `screen` would click: the nearest click handler above the topmost
    /// target, or null.
    [[nodiscard]] static GameObject* ClickTargetAt(Vector2 screen);
    /// Where a node's rectangle is centred on screen (the point to tap it).
    [[nodiscard]] static Vector2 ScreenCenterOf(const RectTransform& node);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(const Touch& touch);
    void Move(const Touch& touch);
    void Release(bool cancelled);
    void Drag();
    void UpdateHover(GameObject* target);
    void ExitAll();

    PointerEventData pointer_;
    std::vector<Ref<GameObject>> hovered_;
    bool pressed_ = false;
};

}  // namespace engine::ui

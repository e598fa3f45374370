// What the event system tells handlers about the pointer (the first touch): where it is and
// was pressed, what it pressed, what it drags, and what lies under it. Handlers are interfaces
// that components implement; the event system calls every enabled component of the chosen node
// that implements the handler.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Canvas;
class Graphic;

/// One hit of a raycast: the graphic hit, its node, its root canvas, the screen point. Held as
/// handles, so a result kept past the node's destruction reads null.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0, 0};
    [[nodiscard]] bool isValid() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
    int pointerId = 0;
    /// Screen pixels, origin bottom left.
    Vector2 position{0, 0};
    /// Movement since the last frame.
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    /// The node under the pointer whose enter handlers ran last.
    Ref<GameObject> pointerEnter;
    /// The node that took the press (its down handler, or else its click handler).
    Ref<GameObject> pointerPress;
    /// The node hit when the pointer went down, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The node that receives drag events for this press.
    Ref<GameObject> pointerDrag;
    /// The node that took the last click, for click counting.
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// A release on the pressed node still counts as a click (no drag has started).
    bool eligibleForClick = false;
    bool dragging = false;
    /// Clicks in quick succession on the same node.
    int clickCount = 0;
    float clickTime = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
/// Sent when a press lands on a node that could be dragged, before any drag starts.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Sent to the node under the pointer when a drag ends over it.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui

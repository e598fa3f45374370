/*
 * Polls touch 0 on each Update and runs a press state machine around one shared PointerEventData.
 * Press raycasts, sends down and picks the press and drag targets; Move refreshes the raycast and
 * hover, then calls Drag; Release settles the press as a click, a drop or neither, and clears it.
 * pressed_ decides which of these a touch phase may run, and hovered_ records the nodes that are
 * owed an exit. Handlers can change the scene between steps, so targets are fetched again from
 * their references.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine::ui {

namespace {

/// Enabled event systems; the last one is current.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

/// Seconds between two presses that still count as one multi-click.
constexpr float kMultiClickTime = 0.3f;

// Nearest node that is an ancestor of both, counting the nodes themselves; null if either is null
// or they share no tree.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

}  // namespace

void EventSystem::Reflect(TypeBuilder<EventSystem>& type) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
    // Erasing first keeps one entry per system and moves a re-enabled one to the back. If A then B
    // are enabled, B is current; disabling B hands input back to A.
    std::erase(Systems(), this);
    Systems().push_back(this);
    hovered_.reserve(16);
}

void EventSystem::OnDisable() {
    // The press is let go and hover exited while this system is still listed, so handlers that ask
    // for current() during the cleanup still find it if it was current.
    if (pressed_) Release(true);
    ExitAll();
    std::erase(Systems(), this);
}

bool EventSystem::IsPointerOverGameObject() const { return pointer_.pointerEnter.Get() != nullptr; }

GameObject* EventSystem::TopmostAt(Vector2 screen) { return RaycastTopmost(screen).gameObject.Get(); }

GameObject* EventSystem::ClickTargetAt(Vector2 screen) {
    return ExecuteEvents::GetEventHandler<IPointerClickHandler>(TopmostAt(screen));
}

Vector2 EventSystem::ScreenCenterOf(const RectTransform& node) { return RectTransformUtility::ScreenCenter(node); }

void EventSystem::Update() {
    if (current() != this) return;
    if (Input::touchCount() == 0) {
        // The touch vanished without ending (input reset): let go without a click.
        if (pressed_) {
            // Release reads the current raycast, so it is refreshed at the last known position.
            pointer_.pointerCurrentRaycast = RaycastTopmost(pointer_.position);
            Release(true);
        }
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            // A new touch can begin before the old press was seen to end. Cancelling it gives the
            // old target its up event before Press overwrites the state.
            if (pressed_) Release(true);
            Press(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A touch already under way without a press, such as one held while this system became
            // current, starts as a press here.
            if (pressed_)
                Move(touch);
            else
                Press(touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!pressed_) break;
            // Moving first brings position, hover and raycast to the lift point, which Release
            // uses to pick the click or drop target.
            Move(touch);
            Release(touch.phase == TouchPhase::Canceled);
            break;
    }
}

void EventSystem::Press(const Touch& touch) {
    PointerEventData& p = pointer_;
    p.pointerId = touch.fingerId;
    p.position = touch.position;
    p.delta = {0, 0};
    p.pressPosition = touch.position;
    p.eligibleForClick = true;
    p.dragging = false;
    p.pointerCurrentRaycast = RaycastTopmost(touch.position);
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    pressed_ = true;
    GameObject* target = p.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(target);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, p, &IPointerDownHandler::OnPointerDown);
    // A node that handles clicks but not down still becomes the press target; otherwise Release
    // would have nothing to match its click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    const float now = Time::unscaledTime;
    // lastPress is set only by a completed click, while clickTime is set by every press. Clicking
    // one node with presses at 1.0 s, 1.2 s and 1.6 s gives counts 1, 2 and 1, since the last gap
    // of 0.4 s exceeds the limit.
    p.clickCount =
        pressed && pressed == p.lastPress.Get() && now - p.clickTime < kMultiClickTime ? p.clickCount + 1 : 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = target;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    p.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(const Touch& touch) {
    PointerEventData& p = pointer_;
    p.delta = touch.position - p.position;
    p.position = touch.position;
    p.pointerCurrentRaycast = RaycastTopmost(touch.position);
    UpdateHover(p.pointerCurrentRaycast.gameObject.Get());
    Drag();
}

void EventSystem::Drag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    // A finger that rests sends no drag events, even during a drag.
    if (!drag || p.delta == Vector2{0, 0}) return;
    // Distance is measured from the press point, not per frame: with a threshold of 10, two steps
    // of 6 pixels in one direction start the drag on the second. OnBeginDrag still sees dragging
    // as false.
    if (!p.dragging && glm::length(p.position - p.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag takes over the press: what was pressed is released and will not be clicked.
    if (GameObject* pressed = p.pointerPress.Get(); pressed != drag) {
        // Reached when the press and drag targets differ, as with a button inside a scroll view. A
        // node that is both keeps its press.
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // Looked up again because the begin-drag and up handlers may have destroyed the node.
    if (GameObject* still = p.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(still, p, &IDragHandler::OnDrag);
}

void EventSystem::Release(bool cancelled) {
    PointerEventData& p = pointer_;
    GameObject* target = p.pointerCurrentRaycast.gameObject.Get();
    GameObject* pressed = p.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, p, &IPointerUpHandler::OnPointerUp);

    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    GameObject* drag = p.pointerDrag.Get();
    // The click handler under the lift point must be the node that took the press. If a label
    // handles down and its parent button handles click, the label holds the press and no click is
    // sent.
    if (!cancelled && pressed && pressed == clickHandler && p.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, p, &IPointerClickHandler::OnPointerClick);
        p.lastPress = pressed;
    } else if (!cancelled && drag && p.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, p, &IDropHandler::OnDrop);
    }
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    // dragging and pointerDrag are cleared only afterwards, so drop and end-drag handlers can
    // still read them. A cancelled release also ends its drag.
    if (GameObject* still = p.pointerDrag.Get(); still && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(still, p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
    pressed_ = false;
    // A lifted finger is over nothing.
    ExitAll();
}

void EventSystem::UpdateHover(GameObject* target) {
    PointerEventData& p = pointer_;
    GameObject* previous = p.pointerEnter.Get();
    // With no usable previous node there is no chain to compare, so everything still recorded gets
    // its exit and the new chain is entered up to the top.
    if (!target || !previous) {
        ExitAll();
        previous = nullptr;
        if (!target) return;
    }
    if (previous == target) return;
    // Shared ancestors get neither exit nor enter. Moving from a button's label to its icon exits
    // the label and enters the icon, while the button stays hovered.
    GameObject* root = CommonRoot(previous, target);
    if (previous) {
        for (Transform* t = previous->transform(); t && t->gameObject() != root; t = t->parent()) {
            GameObject* node = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(node, p, &IPointerExitHandler::OnPointerExit);
            std::erase_if(hovered_, [node](const Ref<GameObject>& h) { return h.Get() == node; });
        }
    }
    p.pointerEnter = target;
    for (Transform* t = target->transform(); t && t->gameObject() != root; t = t->parent()) {
        GameObject* node = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(node, p, &IPointerEnterHandler::OnPointerEnter);
        hovered_.emplace_back(node);
    }
}

void EventSystem::ExitAll() {
    PointerEventData& p = pointer_;
    // By index: an exit handler may end up here again through its own events.
    for (std::size_t i = 0; i < hovered_.size(); ++i)
        if (GameObject* node = hovered_[i].Get())
            ExecuteEvents::Execute<IPointerExitHandler>(node, p, &IPointerExitHandler::OnPointerExit);
    hovered_.clear();
    p.pointerEnter = nullptr;
}

}  // namespace engine::ui

/*
 * Answers each query from the current touch state and keeps nothing between calls; the count is
 * checked before touch 0 is read.
 */
#include "game/level/MouseEvent.h"

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

engine::Vector3 MouseEvent::Position() {
    if (Input::touchCount() == 0) return {0, 0, 0};
    const engine::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

bool MouseEvent::IsPointDown() {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool MouseEvent::IsPointMove() {
    // The phase is not checked, so this also holds for a resting finger and on the frames where
    // the touch begins or ends.
    return Input::touchCount() > 0;
}

bool MouseEvent::IsPointUp() {
    if (Input::touchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

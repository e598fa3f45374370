/*
 * Swings a hand picture sideways on a sine curve until the player has dragged far enough, then
 * switches off its own game object. Awake records the resting x that Update swings about, and Show
 * restarts both the sweep and the drag count.
 */
#include "game/screens/DragHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/TypeRegistry.h"

#include <cmath>
#include <numbers>


void DragHint::Reflect(engine::TypeBuilder<DragHint>& type) {
    type.Field("mHand", &DragHint::mHand)
        .Field("mSwing", &DragHint::mSwing)
        .Field("mPeriod", &DragHint::mPeriod)
        .Field("mDragPixels", &DragHint::mDragPixels);
}

void DragHint::Awake() {
    if (const engine::ui::RectTransform* hand = mHand.Get()) _baseX = hand->anchoredPosition().x;
}

void DragHint::Show() {
    _time = 0;
    _dragged = 0;
    gameObject()->SetActive(true);
}

bool DragHint::Showing() const { return gameObject()->activeInHierarchy(); }

void DragHint::Update() {
    // Sideways distance of the current drag, whatever it started on.
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::GetTouch(0);
        // Movement adds up without its sign: 5 pixels left and 5 back make 10, which passes the
        // default 8. A new touch starts again from 0.
        _dragged = touch.phase == engine::TouchPhase::Began ? 0 : _dragged + std::abs(touch.deltaPosition.x);
        if (_dragged >= mDragPixels) {
            gameObject()->SetActive(false);
            return;
        }
    }
    engine::ui::RectTransform* hand = mHand.Get();
    if (!hand) return;
    // Unscaled: the hint keeps moving while a slowed skill or a pause holds the level's time.
    _time += engine::Time::unscaledDeltaTime;
    const float period = mPeriod > 0 ? mPeriod : 1;
    // With the defaults the hand is 150 units right of its base at 0.35 s and 150 left at 1.05 s.
    const float x = _baseX + mSwing * std::sin(2 * std::numbers::pi_v<float> * _time / period);
    hand->SetAnchoredPosition({x, hand->anchoredPosition().y});
}

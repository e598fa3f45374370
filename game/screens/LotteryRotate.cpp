/*
 * Keeps a selected sector in step with an animated needle. Restart selects sector 0 and lets
 * Update follow the needle one sector per frame; Pause catches up fully before freezing it. Each
 * selection goes through SetItem, which reports the multiplier.
 */
#include "game/screens/LotteryRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

void LotteryRotate::Reflect(engine::TypeBuilder<LotteryRotate>& type) {
    type.Field("_handle", &LotteryRotate::_handle)
        .Field("_tweenAnim", &LotteryRotate::_tweenAnim)
        .Field("_lotteryItems", &LotteryRotate::_lotteryItems);
}

void LotteryRotate::Restart() {
    gameObject()->SetActive(true);
    if (engine::ui::Animator* anim = _tweenAnim.Get()) {
        // Pause leaves the speed at 0, so it must be restored or the swing would stand still.
        anim->speed = 1;
        anim->Play(SwingState, 0);
    }
    SetItem(0);
    _isPlaying = true;
}

void LotteryRotate::Pause() {
    if (!_isPlaying) return;
    // The player is paid what the needle shows, however far the last frame swung it.
    FollowHandle(static_cast<int>(_lotteryItems.size()));
    _isPlaying = false;
    if (engine::ui::Animator* anim = _tweenAnim.Get()) anim->speed = 0;
}

void LotteryRotate::Close() {
    Pause();
    gameObject()->SetActive(false);
}

void LotteryRotate::SetItem(int index) {
    const bool inRange = index >= 0 && index < static_cast<int>(_lotteryItems.size());
    if (!inRange || !_lotteryItems[static_cast<std::size_t>(index)]) {
        engine::Log::Error("LotteryRotate on \"{}\": there is no sector {} among its {} _lotteryItems",
                           gameObject()->name(), index, _lotteryItems.size());
        return;
    }
    _curIndex = index;
    _curItem = _lotteryItems[static_cast<std::size_t>(index)];
    // Reported last, so a listener already sees the new index and item.
    if (OnMultiChange) OnMultiChange(_curItem->MultiCount);
}

// Folds the angle so that the swing around straight up has no jump at 360: 350 becomes -10, while
// 200 goes to -160 and back to 200.
float LotteryRotate::ReadAngle(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360;
    if (z > 32) z -= 360;
    if (z < -32) z += 360;
    return z;
}

void LotteryRotate::Update() {
    if (_isPlaying) FollowHandle(1);
}

void LotteryRotate::FollowHandle(int maxSteps) {
    if (!_handle || !_curItem) return;
    _handleZ = ReadAngle(_handle->localEulerAngles().z);
    const int last = static_cast<int>(_lotteryItems.size()) - 1;
    // The first and last sectors stay selected past their outer edges, so a swing that
    // overshoots the authored sectors never selects outside them.
    for (int step = 0; step < maxSteps && _curItem; ++step) {
        // Higher angles have lower indices. With sectors 32 to 10, 10 to -10 and -10 to -32, index
        // 0 and a needle at -20, two steps lead to index 2. An angle exactly on an edge keeps the
        // current sector. If the neighbour is missing, SetItem changes nothing and the step limit
        // ends the loop.
        if (_handleZ > _curItem->ValueRange.x && _curIndex > 0) SetItem(_curIndex - 1);
        else if (_handleZ < _curItem->ValueRange.y && _curIndex < last) SetItem(_curIndex + 1);
        else return;
    }
}

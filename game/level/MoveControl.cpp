/*
 * Update adds the pending sideways offset to a remembered position, clamps the sum to the road and
 * zeroes the offset, so that it counts once, while starting or stopping drops a waiting one.
 */
#include "game/level/MoveControl.h"

#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"
#include "game/level/LevelController.h"

#include <algorithm>

namespace {
constexpr float kDefaultMargin = 0.1f;
}

void MoveControl::Reflect(engine::TypeBuilder<MoveControl>& type) {
    type.Field("RoadWidth", &MoveControl::RoadWidth)
        .Field("MoveSpeed", &MoveControl::MoveSpeed)
        .Field("mTargetTransform", &MoveControl::mTargetTransform);
}

void MoveControl::OnStart() {
    _xDelta = 0;
    _isMove = true;
}

void MoveControl::OnStop() {
    _xDelta = 0;
    _isMove = false;
}

float MoveControl::Limit() const {
    const LevelController* level = LevelController::Instance();
    const float margin = level ? level->mWidth() : kDefaultMargin;
    // Road 10 with margin 0.1 gives 4.9; the floor of 0 keeps std::clamp's bounds in order if the
    // margin exceeds half the road.
    return std::max(0.0f, RoadWidth / 2 - margin);
}

void MoveControl::OnEnable() {
    // Without this the first Update would start from x 0.
    if (engine::Transform* anchor = mTargetTransform.Get()) tmpPos = anchor->localPosition();
}

void MoveControl::Update() {
    engine::Transform* anchor = mTargetTransform.Get();
    if (!_isMove || !anchor) return;
    const float limit = Limit();
    const float x = std::clamp(tmpPos.x + _xDelta, -limit, limit);
    tmpPos = {x, 0, 0};
    anchor->SetLocalPosition(tmpPos);
    _xDelta = 0;
}

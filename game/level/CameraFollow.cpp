/*
 * Trails a target by easing the camera towards it after the frame's other updates. The distance to
 * keep is measured from where the camera and target stand, on first enable or when a target is
 * set. Following runs only between OnStart and OnStop; the tween moves are separate and do not
 * switch it off.
 */
#include "game/level/CameraFollow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <algorithm>

void CameraFollow::Reflect(engine::TypeBuilder<CameraFollow>& type) {
    type.Field("target", &CameraFollow::target).Field("mSpeed", &CameraFollow::mSpeed);
}

void CameraFollow::Awake() {
    _transform = transform();
}

void CameraFollow::OnEnable() {
    // Measured once only, so disabling and enabling the camera mid-follow does not adopt a lagging
    // distance.
    if (_offsetTaken || !target) return;
    _offsetTaken = true;
    Offset = transform()->position() - target->position();
    if (glm::length(Offset) > 0) dir = glm::normalize(Offset);
}

void CameraFollow::OnStart() {
    _startFollow = true;
}

void CameraFollow::OnStop() {
    _startFollow = false;
}

void CameraFollow::OnSetTarget(engine::Transform* newTarget) {
    target = newTarget;
    if (newTarget) Offset = transform()->position() - newTarget->position();
}

void CameraFollow::DoCameraMoveToTarget(engine::Vector3 pos) {
    engine::tween::Move(transform(), pos, 1.0f).SetEase(engine::Ease::Linear);
}

void CameraFollow::DoCameraMoveY() {
    // It is the local x that slides to 0 in one second; height and depth are untouched.
    engine::tween::LocalMoveX(transform(), 0.0f, 1.0f).SetEase(engine::Ease::Linear);
}

void CameraFollow::LateUpdate() {
    engine::Transform* self = _transform.Get();
    engine::Transform* followed = target.Get();
    if (!_startFollow || !self || !followed) return;
    const engine::Vector3 current = self->position();
    const engine::Vector3 goal = followed->position();
    // Height stays the camera's own, x matches the target exactly, and only z keeps the offset.
    tmp = {goal.x, current.y, goal.z + Offset.z};
    // With mSpeed 5 and a 0.02 s frame, a tenth of the gap closes. The cap at 1 keeps a long frame
    // from overshooting.
    const float t = std::clamp(engine::Time::deltaTime * mSpeed, 0.0f, 1.0f);
    self->SetPosition(current + (tmp - current) * t);
}

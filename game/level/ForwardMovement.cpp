/*
 * Moves the rig in two exclusive ways: a per-frame step while `_isMove` is set, and a pair of
 * tweens at corners, whose completion sets the flag again.
 */
#include "game/level/ForwardMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

void ForwardMovement::Reflect(engine::TypeBuilder<ForwardMovement>& type) {
    type.Field("MoveSpeed", &ForwardMovement::MoveSpeed)
        .Field("_transform", &ForwardMovement::_transform)
        .Field("_isMove", &ForwardMovement::_isMove);
}

void ForwardMovement::DoRotation(engine::Transform* target) {
    engine::Transform* rig = _transform.Get();
    if (!rig || !target) return;
    engine::tween::Rotate(rig, target->rotation(), 2.0f);
    // Held off for the whole turn, or Update would keep adding its own step to the position the
    // tween is writing.
    _isMove = false;
    engine::tween::Move(rig, target->position(), 2.0f).SetEase(engine::Ease::Linear).OnComplete([this] { _isMove = true; });
}

void ForwardMovement::OnStart() {
    _isMove = true;
}

void ForwardMovement::OnStop() {
    _isMove = false;
}

void ForwardMovement::GameFail() {
    // Without this a running corner tween would keep carrying the rig after the loss.
    if (engine::Transform* rig = _transform.Get()) engine::tween::Kill(rig);
    _isMove = false;
}

void ForwardMovement::Update() {
    engine::Transform* rig = _transform.Get();
    if (!_isMove || !rig) return;
    rig->Translate(engine::Vector3{0, 0, 1} * (MoveSpeed * engine::Time::deltaTime), true);
}

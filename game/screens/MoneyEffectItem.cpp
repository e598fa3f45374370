/*
 * Takes a coin from landing to pick-up. SetTarget arms it, then whichever comes first, touching
 * the ground or entering a trigger, starts one glide; its end spawns the effect and destroys the
 * coin.
 */
#include "game/screens/MoneyEffectItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Instantiate.h"
#include "engine/tween/Tween.h"

#include <algorithm>

void MoneyEffectItem::Reflect(engine::TypeBuilder<MoneyEffectItem>& type) {
    type.Field("target", &MoneyEffectItem::target).Field("offset", &MoneyEffectItem::offset);
}

void MoneyEffectItem::Awake() {
    _transform = transform();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void MoneyEffectItem::SetTarget(engine::Transform* targetTrans, std::shared_ptr<engine::Prefab> effect) {
    target = targetTrans;
    _effect = std::move(effect);
    isStart = true;
}

void MoneyEffectItem::FixedUpdate() {
    if (isStart && !isMove && _transform->position().y <= GroundY) MoveToTarget();
}

void MoneyEffectItem::OnTriggerEnter(engine::Collider* /*other*/) {
    if (!isStart || isMove) return;
    isTrigger = true;
    MoveToTarget();
}

void MoneyEffectItem::MoveToTarget() {
    // Set first, because both ways in test it; without it a second glide could start.
    isMove = true;
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->Sleep();
        // The glide owns the coin from here; a bump must not wake the body against it.
        body->isKinematic = true;
    }
    engine::Transform* goal = target.Get();
    if (!goal) {
        Arrive();
        return;
    }
    // A target level with or behind the coin is reached at once.
    const float duration = std::max(0.0f, (goal->position().z - _transform->position().z) / MoveSpeedZ);
    // The goal is read once, so the glide does not follow a target that moves on. From z = 4 to z
    // = 19 it takes 15 / 30 = 0.5 seconds.
    engine::tween::Move(_transform.Get(), goal->position(), duration).OnComplete([this] { Arrive(); });
}

void MoneyEffectItem::Arrive() {
    // Reads the target afresh; if it has gone meanwhile, the effect appears at the coin instead.
    const engine::Vector3 at = target ? target->position() : _transform->position();
    if (_effect) engine::Instantiate(_effect, at + offset, engine::Quaternion(1, 0, 0, 0), nullptr);
    engine::Destroy(gameObject());
}

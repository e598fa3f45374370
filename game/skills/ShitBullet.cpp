/*
 * Start throws the rigidbody with a partly random velocity and spin, then sets the timer that
 * recycles the object. The direction is read from the transform, so whoever spawns a bomb must
 * pose it before activating it.
 */
#include "game/skills/ShitBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/TypeRegistry.h"
#include "game/skills/SkillManager.h"

void ShitBullet::Reflect(engine::TypeBuilder<ShitBullet>& type) {
    type.Field("Speed", &ShitBullet::Speed)
        .Field("duration", &ShitBullet::duration)
        .Field("mDamage", &ShitBullet::mDamage)
        .Field("_rigidbody", &ShitBullet::_rigidbody);
}

void ShitBullet::Start() {
    StartMove();
    // Set even when StartMove found no rigidbody, so a bomb that cannot fly is still cleared away.
    Invoke(&ShitBullet::RecycleSelf, duration);
}

void ShitBullet::StartMove() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        engine::Log::Error("ShitBullet on \"{}\": no _rigidbody to throw", gameObject()->name());
        return;
    }
    const engine::Transform* t = transform();
    const float side = engine::Random::Range(-0.25f, 0.25f);
    // At Speed 9 this is 9 forward, 4.5 up and at most 2.25 to either side. It replaces the
    // velocity, so nothing of an earlier flight is added.
    body->SetVelocity(t->forward() * Speed + t->up() * (Speed * 0.5f) + t->right() * (Speed * side));
    body->SetAngularVelocity({engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-8.0f, 8.0f), 0});
}

void ShitBullet::RecycleSelf() { SkillManager::Recycle(gameObject()); }

void ShitBullet::OnDisable() {
    CancelInvoke(&ShitBullet::RecycleSelf);
    // Thrown again when the pool hands the bomb out again, where a new bomb would be thrown.
    StartAgainWhenEnabled();
}

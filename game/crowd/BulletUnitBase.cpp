/*
 * Flies a pooled bullet in a straight line for a limited time. StartMove sets the velocity and the
 * recycle timer, FixedUpdate moves the bullet and LateUpdate turns it along its path. A zero
 * velocity means not flying, and both updates then return early.
 */
#include "game/crowd/BulletUnitBase.h"

#include "game/crowd/Crowd.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TypeRegistry.h"

#include <glm/geometric.hpp>

void BulletUnitBase::Reflect(engine::TypeBuilder<BulletUnitBase>& type) {
    type.Field("Speed", &BulletUnitBase::Speed)
        .Field("duration", &BulletUnitBase::duration)
        .Field("mDamage", &BulletUnitBase::mDamage)
        .Field("_rigidbody", &BulletUnitBase::_rigidbody)
        .Field("mAudio", &BulletUnitBase::mAudio);
}

void BulletUnitBase::StartMove() {
    Crowd::PlayOneShot(mAudio);
    _transform = transform();
    _velocity = transform()->forward() * Speed;
    // Forgets the last flight's direction, so LateUpdate turns the reused bullet again.
    _facing = {0, 0, 0};
    Invoke(&BulletUnitBase::RecycleSelf, duration);
}

void BulletUnitBase::RecycleSelf() {
    _velocity = {0, 0, 0};
    Crowd::Despawn(gameObject());
}

void BulletUnitBase::FixedUpdate() {
    if (_velocity == engine::Vector3{0, 0, 0}) return;
    transform()->SetPosition(transform()->position() + _velocity * engine::Time::fixedDeltaTime);
}

void BulletUnitBase::LateUpdate() {
    if (_velocity == engine::Vector3{0, 0, 0} || _velocity == _facing) return;
    transform()->LookAt(transform()->position() + _velocity * engine::Time::deltaTime);
    // A paused frame (no time passing) gives no direction to turn to.
    if (engine::Time::deltaTime > 0) _facing = _velocity;
}

// A bullet disabled before its time is up must drop the pending call, or the old timer could
// recycle it during its next flight.
void BulletUnitBase::OnDisable() { CancelInvoke(&BulletUnitBase::RecycleSelf); }

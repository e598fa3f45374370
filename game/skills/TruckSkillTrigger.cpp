/*
 * Activation detaches the truck from the crowd, gives its rigidbody one forward velocity and
 * starts the recycle timer; no later code here steers it. Disabling cancels the timer, so a reused
 * truck keeps its full mDuration.
 */
#include "game/skills/TruckSkillTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "game/skills/SkillManager.h"

void TruckSkillTrigger::Reflect(engine::TypeBuilder<TruckSkillTrigger>& type) {
    type.Inherit<SkillBase>()
        .Field("mSpeed", &TruckSkillTrigger::mSpeed)
        .Field("mDuration", &TruckSkillTrigger::mDuration)
        .Field("mDamage", &TruckSkillTrigger::mDamage)
        .Field("_rigidbody", &TruckSkillTrigger::_rigidbody);
}

void TruckSkillTrigger::Activation() {
    // Detached first, keeping its world pose, so the truck is no longer carried by the crowd when
    // it drives off.
    transform()->SetParent(nullptr, true);
    _transform = transform();
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(_transform->forward() * mSpeed);
    else engine::Log::Error("TruckSkillTrigger on \"{}\": no _rigidbody to drive", gameObject()->name());
    // Runs without a rigidbody too, so a truck that cannot move still goes away.
    Invoke(&TruckSkillTrigger::RecycleSelf, mDuration);
}

void TruckSkillTrigger::RecycleSelf() { SkillManager::Recycle(gameObject()); }

void TruckSkillTrigger::OnDisable() { CancelInvoke(&TruckSkillTrigger::RecycleSelf); }

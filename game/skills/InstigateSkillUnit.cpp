/*
 * Starts the recycle timer and lets go of the crowd, so the effect stays put in the world;
 * disabling cancels the timer, so one left from an earlier use cannot recycle a pooled instance
 * early.
 */
#include "game/skills/InstigateSkillUnit.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"
#include "game/skills/SkillManager.h"

void InstigateSkillUnit::Reflect(engine::TypeBuilder<InstigateSkillUnit>& type) {
    type.Inherit<SkillBase>().Field("mDuration", &InstigateSkillUnit::mDuration);
}

void InstigateSkillUnit::Activation() {
    Invoke(&InstigateSkillUnit::RecycleSelf, mDuration);
    transform()->SetParent(nullptr, true);
}

void InstigateSkillUnit::RecycleSelf() { SkillManager::Recycle(gameObject()); }

void InstigateSkillUnit::OnDisable() { CancelInvoke(&InstigateSkillUnit::RecycleSelf); }

/*
 * Registers mOffset, which derived effects take over through Inherit.
 */
#include "game/skills/SkillBase.h"

#include "engine/resources/TypeRegistry.h"

void SkillBase::Reflect(engine::TypeBuilder<SkillBase>& type) { type.Field("mOffset", &SkillBase::mOffset); }

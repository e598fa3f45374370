#include "game/skills/SkillBase.h"

#include "engine/resources/TypeRegistry.h"

ENGINE_COMPONENT(SkillBase);
void SkillBase::Reflect(engine::TypeBuilder<SkillBase>& type) { type.Field("mOffset", &SkillBase::mOffset); }

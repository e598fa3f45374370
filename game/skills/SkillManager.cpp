#include "game/skills/SkillManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/SkillData.h"
#include "game/skills/SkillBase.h"

#include <fmt/format.h>

void SkillManager::Create(std::uint32_t ID) {
    if (!_host || _host->SkillLevelHasResult()) return;
    const auto* skill = Config::ConfigManger::Instance().GetData<Config::SkillData>(ID);
    if (!skill) {
        engine::Log::Error("SkillManager: skill {} is not in Config/SkillData", ID);
        return;
    }
    const std::string path = fmt::format(fmt::runtime(Const::Path::Effect), skill->EffectName);
    const std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("SkillManager: skill {} has no effect at \"{}\"", ID, path);
        return;
    }
    engine::GameObject* effect = engine::Instantiate(prefab, _host->SkillParent());
    SkillBase* unit = effect ? effect->GetComponent<SkillBase>() : nullptr;
    if (!unit) {
        engine::Log::Error("SkillManager: the effect \"{}\" has no skill unit", path);
        return;
    }
    unit->transform()->SetLocalPosition(unit->mOffset);
    unit->Activation();
    UseSkill.Invoke(ID);
}

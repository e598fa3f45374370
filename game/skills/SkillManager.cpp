/*
 * Turns a skill id into a running effect: Effect finds and keeps the prefab, Spawn supplies an
 * inactive instance in a known pose, and Create places it, activates it and sets it going.
 * PrepareLevel does the costly work beforehand, filling the pools and reserving room in the child
 * and root lists. Effects finish by handing themselves to Recycle.
 */
#include "game/skills/SkillManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/SkillData.h"
#include "game/core/GamePools.h"
#include "game/core/PoolMember.h"
#include "game/skills/SkillBase.h"

#include <fmt/format.h>

// Only successful loads are remembered; an id without data or prefab is looked up and logged again
// on each call.
std::shared_ptr<engine::Prefab> SkillManager::Effect(std::uint32_t ID) {
    for (const LoadedEffect& effect : _effects)
        if (effect.skill == ID) return effect.prefab;
    const auto* skill = Config::ConfigManger::Instance().GetData<Config::SkillData>(ID);
    if (!skill) {
        engine::Log::Error("SkillManager: skill {} is not in Config/SkillData", ID);
        return nullptr;
    }
    const std::string path = fmt::format(fmt::runtime(Const::Path::Effect), skill->EffectName);
    std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("SkillManager: skill {} has no effect at \"{}\"", ID, path);
        return nullptr;
    }
    // Kept for the whole run: the effects are loaded once, not again after each level's unload.
    _effects.push_back({ID, prefab});
    return prefab;
}

// Needs the pools, and needs the host installed for the child list to be reserved. Three pick-ups
// and four skills give 12 effects, counted both as children of the crowd and as roots, since an
// effect may stay attached or detach itself.
void SkillManager::PrepareLevel(int pickups) {
    const auto* table = Config::ConfigManger::Instance().GetDataList<Config::SkillData>();
    GamePools* pools = GamePools::Instance();
    if (!table || !pools || pickups <= 0) return;
    // Each effect stands on its own after it starts, or sits under the crowd.
    const std::size_t effects = static_cast<std::size_t>(pickups) * table->size();
    if (_host)
        if (engine::Transform* parent = _host->SkillParent()) parent->ReserveChildren(static_cast<std::size_t>(parent->childCount()) + effects);
    std::size_t thrown = 0;
    for (const Config::SkillData* skill : *table) {
        const std::shared_ptr<engine::Prefab> prefab = Effect(skill->ID);
        if (!prefab) continue;
        pools->Prewarm(prefab, pickups);
        // One of them is looked into for what it throws in its turn.
        engine::GameObject* effect = pools->Spawn(prefab, nullptr);
        if (!effect) continue;
        // PrepareUses is asked of a live instance because the answer depends on its component's
        // fields: a ShitSkillUnit with mCount 6 adds 18 for three pick-ups, while the base class
        // adds 0.
        if (SkillBase* unit = effect->GetComponent<SkillBase>()) thrown += static_cast<std::size_t>(unit->PrepareUses(pickups));
        pools->Despawn(effect);
    }
    engine::World& world = engine::World::Current();
    // Detached effects and thrown bombs both become roots: 10 existing roots, 12 effects and 18
    // bombs reserve 40.
    world.ReserveRoots(world.Roots().size() + effects + thrown);
}

engine::GameObject* SkillManager::Spawn(const std::shared_ptr<engine::Prefab>& templete, engine::Transform* parent) {
    if (!templete) return nullptr;
    GamePools* pools = GamePools::Instance();
    engine::GameObject* object = pools ? pools->Spawn(templete, parent) : engine::Instantiate(templete, parent);
    if (!object) return nullptr;
    // Switched off before it is moved, so that it becomes active only when the caller has finished
    // placing it.
    object->SetActive(false);
    // A pooled instance stands wherever it last was: it is put back where a new one would stand.
    engine::Transform* t = object->transform();
    t->SetParent(parent, false);
    const engine::PrefabNode& root = templete->root();
    // A value the prefab leaves out falls back to position zero, rotation zero or scale one, so
    // nothing of the last use remains in the local pose.
    t->SetLocalPosition(root.position.value_or(engine::Vector3{0, 0, 0}));
    t->SetLocalEulerAngles(root.rotation.value_or(engine::Vector3{0, 0, 0}));
    t->SetLocalScale(root.scale.value_or(engine::Vector3{1, 1, 1}));
    return object;
}

void SkillManager::Recycle(engine::GameObject* effect) {
    if (!effect) return;
    GamePools* pools = GamePools::Instance();
    // PoolMember tells a pooled object from one that Spawn instantiated while there were no pools.
    if (pools && effect->GetComponent<PoolMember>()) pools->Despawn(effect);
    else engine::Destroy(effect);
}

void SkillManager::Create(std::uint32_t ID) {
    if (!_host || _host->SkillLevelHasResult()) return;
    const std::shared_ptr<engine::Prefab> prefab = Effect(ID);
    if (!prefab) return;
    engine::GameObject* effect = Spawn(prefab, _host->SkillParent());
    SkillBase* unit = effect ? effect->GetComponent<SkillBase>() : nullptr;
    if (!unit) {
        engine::Log::Error("SkillManager: the effect \"{}\" has no skill unit", prefab->path);
        if (effect) Recycle(effect);
        return;
    }
    // The order matters: mOffset is relative to the crowd, so it is applied while the effect is
    // still a child. Activation comes last because it may detach the unit, keeping the world pose
    // it has by then. UseSkill is raised only when all of this succeeded.
    unit->transform()->SetLocalPosition(unit->mOffset);
    effect->SetActive(true);
    unit->Activation();
    UseSkill.Invoke(ID);
}

#include "game/crowd/RoleBornManager.h"

#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/crowd/CrowdLinks.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/WeaponSoundUnit.h"
#include "game/crowd/WeaponUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

ENGINE_COMPONENT(RoleBornManager);
void RoleBornManager::Reflect(engine::TypeBuilder<RoleBornManager>& type) {
    type.Field("CharParent", &RoleBornManager::CharParent)
        .Field("CharacterCollector", &RoleBornManager::CharacterCollector)
        .Field("mWeaponSoundUnit", &RoleBornManager::mWeaponSoundUnit)
        .Field("LeftDropDir", &RoleBornManager::LeftDropDir)
        .Field("RightDropDir", &RoleBornManager::RightDropDir);
}

void RoleBornManager::LoadSoldierRes() {
    const std::string path = fmt::format(fmt::runtime(Const::Path::SkinModelShow), "Player");
    _soldierObj = engine::Resources::Load<engine::Prefab>(path);
    if (!_soldierObj) engine::Log::Error("RoleBornManager: no soldier template at \"{}\"", path);
}

void RoleBornManager::InitSoldier() {
    engine::GameObject* object = Crowd::Spawn(_soldierObj, CharParent.Get());
    if (!object) return;
    RoleUnit* role = object->GetComponent<RoleUnit>();
    if (!role) {
        engine::Log::Error("RoleBornManager: the soldier template has no RoleUnit");
        return;
    }
    object->transform()->SetParent(CharParent.Get(), false);
    object->SetActive(true);
    object->transform()->SetLocalPosition({0, Const::RoleOffsetY, 0});
    object->transform()->SetLocalRotation(engine::math::Identity());
    // A pooled soldier may last have stood on the road as a neutral one.
    role->DoChangeLayerAndTag("Role", "Role");
    role->Init(ScriptConfigManager::Instance().InitRoleNumberConfig.GetDataByLevelID(Crowd::LevelID()));
    role->SetInitRealityX(0);
    AddEvent(role);
    AddSoldiers(role);
}

void RoleBornManager::CollectSoldier(RoleUnit* roleUnit, RoleUnit* /*sourceUnit*/) {
    if (!roleUnit || Contains(roleUnit)) return;
    roleUnit->transform()->SetParent(CharParent.Get(), true);
    roleUnit->DoChangeLayerAndTag("Role", "Role");
    AddSoldiers(roleUnit);
    AddEvent(roleUnit);
    UpdateRolePos();
    roleUnit->DoActivation();
    CheckMerge(roleUnit, true);
}

void RoleBornManager::RemoveSoldiers(RoleUnit* roleBase) {
    // Every death path ends here, some twice (a merging soldier that also falls): only the first
    // takes it out.
    if (!roleBase || !Contains(roleBase)) return;
    RemoveEvent(roleBase);
    std::erase_if(_soldiers, [roleBase](const engine::Ref<RoleUnit>& s) { return s.Get() == roleBase; });
    roleBase->transform()->SetParent(nullptr, true);
    if (roadFinish) return;
    UpdateRolePos();
    CheckMerge(roleBase, false);
    ChangeGun();
}

void RoleBornManager::AddSoldiers(RoleUnit* roleBase) {
    _soldiers.emplace_back(roleBase);
    roleBase->SetBornManager(this);
    ChangeGun();
}

void RoleBornManager::AddEvent(RoleUnit* role) {
    EventOnStartGame.Add(role, &RoleUnit::OnGameStart);
    EventOnGameEnd.Add(role, &RoleUnit::OnGameEnd);
    EventOnIdleFire.Add(role, &RoleUnit::OnIdleFire);
    EventOnChangeZombie.Add(role, &RoleUnit::OnChangeZombie);
}

void RoleBornManager::RemoveEvent(RoleUnit* role) {
    EventOnStartGame.Remove(role, &RoleUnit::OnGameStart);
    EventOnGameEnd.Remove(role, &RoleUnit::OnGameEnd);
    EventOnIdleFire.Remove(role, &RoleUnit::OnIdleFire);
    EventOnChangeZombie.Remove(role, &RoleUnit::OnChangeZombie);
}

void RoleBornManager::UpdateRolePos() {
    std::vector<RoleUnit*> order;
    order.reserve(_soldiers.size());
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) order.push_back(role);
    std::stable_sort(order.begin(), order.end(), [](const RoleUnit* a, const RoleUnit* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    const float n = static_cast<float>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->SetInitRealityX(static_cast<float>(i) * Const::RoleOffsetX - ((n - 1) * Const::RoleOffsetX) * 0.5f);
        order[i]->UpdatePosx();
    }
}

void RoleBornManager::CheckMerge(RoleUnit* roleUnit, bool isAdd) {
    if (!roleUnit) return;
    // A removed soldier may be back in its pool by the time the check runs: its slot is taken now.
    StartRoutine(CheckMergeAfter(roleUnit, isAdd, roleUnit->GetRealityX()));
}

engine::Routine RoleBornManager::CheckMergeAfter(engine::Ref<RoleUnit> roleUnit, bool isAdd, float x) {
    co_await engine::WaitForSeconds{Const::TimeConfig::DoMergeAnimTime};
    RoleUnit* role = roleUnit.Get();
    if (isAdd && role) x = role->GetRealityX();
    Merge(role, isAdd, x);
    ChangeGun();
}

void RoleBornManager::ChangeMerge(RoleUnit* roleUnit, bool isAdd) {
    if (roleUnit) Merge(roleUnit, isAdd, roleUnit->GetRealityX());
}

void RoleBornManager::Merge(RoleUnit* roleUnit, bool isAdd, float x) {
    std::vector<RoleUnit*> right, left;
    RoleUnit* nearestRight = nullptr;
    RoleUnit* nearestLeft = nullptr;
    float rightDistance = NeighbourSearchDistance, leftDistance = NeighbourSearchDistance;
    for (const auto& soldier : _soldiers) {
        RoleUnit* other = soldier.Get();
        if (!other || other == roleUnit) continue;
        const float slot = other->GetRealityX();
        const float distance = std::abs(slot - x);
        if (slot > x) {
            right.push_back(other);
            if (distance < rightDistance) rightDistance = distance, nearestRight = other;
        } else {
            left.push_back(other);
            if (distance < leftDistance) leftDistance = distance, nearestLeft = other;
        }
    }
    std::stable_sort(right.begin(), right.end(), [](const RoleUnit* a, const RoleUnit* b) { return a->GetRealityX() < b->GetRealityX(); });
    std::stable_sort(left.begin(), left.end(), [](const RoleUnit* a, const RoleUnit* b) { return a->GetRealityX() > b->GetRealityX(); });

    const auto eligible = [](const RoleUnit* u) { return u && u->mRoleState() != RoleState::Die; };
    const auto matches = [](const RoleUnit* a, const RoleUnit* b) {
        return a->mNumber() == b->mNumber() && a->mNumber() != MergeCeiling;
    };
    const auto merge = [](RoleUnit* keeper, RoleUnit* other) {
        keeper->Domerge();
        other->DoMerged(keeper->GetRealityX());
    };

    if (isAdd) {
        // The joined soldier may have died or merged away during the wait.
        if (!eligible(roleUnit) || !Contains(roleUnit)) return;
        RoleUnit* const L = nearestLeft;
        RoleUnit* const R = nearestRight;
        // The keeper is the one of the pair toward the centre, judged by the joined soldier's side.
        if (eligible(L) && matches(L, roleUnit)) {
            if (x > 0) merge(L, roleUnit);
            else merge(roleUnit, L);
        } else if (eligible(R) && matches(R, roleUnit)) {
            if (x > 0) merge(roleUnit, R);
            else merge(R, roleUnit);
        }
        return;
    }

    if (eligible(nearestRight) && eligible(nearestLeft) && matches(nearestRight, nearestLeft)) {
        merge(nearestRight, nearestLeft);
        return;
    }
    const auto pairOf = [&](const std::vector<RoleUnit*>& side) {
        return side.size() >= 2 && eligible(side[0]) && eligible(side[1]) && matches(side[0], side[1]);
    };
    const std::vector<RoleUnit*>* side = pairOf(right) ? &right : pairOf(left) ? &left : nullptr;
    if (!side) return;
    RoleUnit* first = (*side)[0];
    RoleUnit* second = (*side)[1];
    if (std::abs(first->GetRealityX()) <= std::abs(second->GetRealityX())) merge(first, second);
    else merge(second, first);
}

void RoleBornManager::ChangeGun() {
    if (_soldiers.empty()) return;
    RoleUnit* strongest = nullptr;
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get(); role && (!strongest || role->mNumber() > strongest->mNumber())) strongest = role;
    WeaponSoundUnit* sound = mWeaponSoundUnit.Get();
    if (!strongest || !sound) return;
    if (WeaponUnit* gun = strongest->GetWeaponUnit()) sound->ChangeClip(gun->mSound);
}

void RoleBornManager::ForceUpNumber(int number) {
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) role->ForceUpNumber(number);
}

void RoleBornManager::ChangeRoleSkin() {
    LoadSoldierRes();
    ClearRole();
    _soldiers.clear();
    InitSoldier();
}

void RoleBornManager::ChangeRoleGun() {
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) role->DoChangeGun();
}

void RoleBornManager::ClearRole() {
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) {
            RemoveEvent(role);
            Crowd::Despawn(role->gameObject());
        }
}

void RoleBornManager::OnStartGame() {
    roadFinish = false;
    EventOnStartGame.Invoke();
    StartShoot();
}

void RoleBornManager::RoadFinish() {
    roadFinish = true;
    StopShoot();
    std::stable_sort(_soldiers.begin(), _soldiers.end(), [](const engine::Ref<RoleUnit>& a, const engine::Ref<RoleUnit>& b) {
        const int na = a ? a->mNumber() : 0, nb = b ? b->mNumber() : 0;
        return na > nb;
    });
    const CrowdLinks& links = CrowdLinks::Get();
    const std::vector<engine::Transform*> points = links.PlayerPoint ? links.PlayerPoint() : std::vector<engine::Transform*>{};
    if (points.empty()) {
        engine::Log::Error("RoleBornManager: the level has no firing positions; the crowd stays where it stopped");
    } else {
        for (std::size_t i = 0; i < _soldiers.size(); ++i)
            if (RoleUnit* role = _soldiers[i].Get()) role->OnRoadFinish(points[i % points.size()]);
    }
    StartRoutine(StartIdleFire());
}

engine::Routine RoleBornManager::StartIdleFire() {
    co_await engine::WaitForSeconds{Const::TimeConfig::DelayStartIdleFireTime};
    if (const CrowdLinks& links = CrowdLinks::Get(); links.OnIdleFire) links.OnIdleFire();
    EventOnIdleFire.Invoke();
    StartShoot();
}

void RoleBornManager::OnGameEnd() {
    EventOnGameEnd.Invoke();
    StopShoot();
}

void RoleBornManager::StartShoot() {
    if (WeaponSoundUnit* sound = mWeaponSoundUnit.Get()) sound->StartPlay();
}

void RoleBornManager::StopShoot() {
    if (WeaponSoundUnit* sound = mWeaponSoundUnit.Get()) sound->StopPlay();
}

void RoleBornManager::CheckDrop() {
    // At the finish the soldiers walk to firing positions that may lie beyond the road's edges.
    if (roadFinish) return;
    const CrowdLinks& links = CrowdLinks::Get();
    const float left = links.LeftBoundary ? links.LeftBoundary() : -5.5f;
    const float right = links.RightBoundary ? links.RightBoundary() : 5.5f;
    // Backwards, so that the soldier dropped at i leaves the ones still to check in place.
    for (std::size_t i = _soldiers.size(); i-- > 0;) {
        if (i >= _soldiers.size()) continue;
        RoleUnit* role = _soldiers[i].Get();
        if (!role) continue;
        const float x = role->transform()->position().x;
        if (x < left) role->PlayDrop(LeftDropDir);
        else if (x > right) role->PlayDrop(RightDropDir);
    }
}

bool RoleBornManager::CheckWin() const {
    const CrowdLinks& links = CrowdLinks::Get();
    return (links.ZombieCount ? links.ZombieCount() : 0) <= 0;
}

RoleUnit* RoleBornManager::GetSoldierTarget() const { return _soldiers.empty() ? nullptr : _soldiers.front().Get(); }

bool RoleBornManager::Contains(const RoleUnit* role) const {
    return std::any_of(_soldiers.begin(), _soldiers.end(), [role](const engine::Ref<RoleUnit>& s) { return s.Get() == role; });
}

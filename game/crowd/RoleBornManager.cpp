/*
 * Runs the player's crowd as a list of soldiers and keeps a row, a set of events and the firing
 * sound in step with it. Joining and leaving go through CollectSoldier and RemoveSoldiers, which
 * lay the row out again and start a delayed merge check. A merge doubles one soldier and slides
 * the other away, and that soldier's removal starts the next check, so chains advance one step at
 * a time. PrepareLevelOverFrames should run before play, as it fills the kit cache and the pools
 * that the later steps draw on. Once roadFinish is set, removals no longer move the row or merge
 * anybody.
 */
#include "game/crowd/RoleBornManager.h"

#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/DespawnObject.h"
#include "game/core/GamePools.h"
#include "game/crowd/BulletUnitBase.h"
#include "game/crowd/Crowd.h"
#include "game/crowd/RoleUnit.h"
#include "game/crowd/WeaponSoundUnit.h"
#include "game/crowd/WeaponUnit.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/SkinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

void RoleBornManager::Reflect(engine::TypeBuilder<RoleBornManager>& type) {
    type.Field("CharParent", &RoleBornManager::CharParent)
        .Field("CharacterCollector", &RoleBornManager::CharacterCollector)
        .Field("mWeaponSoundUnit", &RoleBornManager::mWeaponSoundUnit)
        .Field("LeftDropDir", &RoleBornManager::LeftDropDir)
        .Field("RightDropDir", &RoleBornManager::RightDropDir);
}

// The soldier template is found with the same path pattern as the models, filled in with the fixed
// name "Player". InitSoldier spawns from it, so this has to run first.
void RoleBornManager::LoadSoldierRes() {
    const std::string path = fmt::format(fmt::runtime(Const::Path::SkinModelShow), "Player");
    _soldierObj = engine::Resources::Load<engine::Prefab>(path);
    if (!_soldierObj) engine::Log::Error("RoleBornManager: no soldier template at \"{}\"", path);
}

namespace {

// A failed load is logged and handed on as null, so a kit can hold a model without a gun or the
// reverse. fmt::runtime is needed because the pattern is not known at compile time.
std::shared_ptr<engine::Prefab> LoadModel(std::string_view pattern, const std::string& name) {
    const std::string path = fmt::format(fmt::runtime(pattern), name);
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) engine::Log::Error("RoleBornManager: no model at \"{}\"", path);
    return prefab;
}

// A pool's idle instance looked at, and parked again, to read what its template holds.
template <typename T, typename Read>
void LookInto(const std::shared_ptr<engine::Prefab>& templete, Read&& read) {
    // When there is no template, no instance or no such component, `read` is not called and the
    // caller's preset value stands; that is why the lifetimes below start at 0.
    engine::GameObject* object = templete ? Crowd::Spawn(templete, nullptr) : nullptr;
    if (!object) return;
    if (const T* component = object->GetComponentInChildren<T>(true)) read(*component);
    Crowd::Despawn(object);
}

// An insertion sort: stable like std::stable_sort, without the scratch buffer that one takes
// from the heap; a crowd's row is short.
template <typename T, typename Less>
void StableSortRow(std::vector<T>& row, Less less) {
    // Swapping only when `less` is true leaves equal elements in their order. With fewer than two
    // elements the loop body does not run.
    for (std::size_t i = 1; i < row.size(); ++i)
        for (std::size_t j = i; j > 0 && less(row[j], row[j - 1]); --j) std::swap(row[j], row[j - 1]);
}

}  // namespace

SoldierKit RoleBornManager::LoadKit(int number) {
    // Models and guns come per power of two, but the start offer multiplies the crowd by 3 or 5:
    // a soldier between two powers wears the looks of the power below.
    const auto rank = std::bit_floor(static_cast<std::uint32_t>(std::max(number, 1)));
    // For example 3 gives rank 2, 5 gives 4 and 12 gives 8. Zero and negative numbers are raised
    // to 1 first, since bit_floor(0) would give rank 0.
    const Skin skin = SkinManager::Instance().GetSkinData(static_cast<int>(rank));
    return {LoadModel(Const::Path::SkinModelShow, skin.Model_Player), LoadModel(Const::Path::WeaponModelShow, skin.Model_Weapon)};
}

// Kits are cached by exact number, so 4 and 5 have an entry each although they share their looks.
// A kit whose load failed is cached too and is not tried again until _kits is cleared. The
// reference points into _kits and is good only until that list grows or is cleared, so copy the
// kit if it must last longer.
const SoldierKit& RoleBornManager::Kit(int number) {
    for (const auto& [kitNumber, kit] : _kits)
        if (kitNumber == number) return kit;
    return _kits.emplace_back(number, LoadKit(number)).second;
}

int RoleBornManager::PrepareLevel(int maxSoldiers, int numberSum) {
    // Nothing waits within an unbounded share: the routine runs to its end at once.
    StartRoutine(PrepareLevelOverFrames(maxSoldiers, numberSum, std::numeric_limits<int>::max()));
    return _inFlight;
}

// The template is taken by value, so the routine keeps it alive across its waits. _budget is not
// refilled on entry: templates prewarmed one after another draw on the same frame's share. The
// pools are looked up again after each wait, and the routine simply ends if they are gone.
engine::Routine RoleBornManager::PrewarmWithin(std::shared_ptr<engine::Prefab> templete, int idleQty) {
    for (GamePools* pools = GamePools::Instance(); pools && !pools->Prewarm(templete, idleQty, _budget);
         pools = GamePools::Instance()) {
        co_await engine::NextFrame{};
        _budget = _objectsPerFrame;
    }
}

engine::Routine RoleBornManager::PrepareLevelOverFrames(int maxSoldiers, int numberSum, int objectsPerFrame) {
    // A share of zero or less becomes 1.
    _objectsPerFrame = _budget = std::max(objectsPerFrame, 1);
    // BulletsInFlight() reads 0 from here until the routine has come to its end.
    _inFlight = 0;
    const auto soldiers = static_cast<std::size_t>(std::max(maxSoldiers, 1));
    // _order, _right and _left are the scratch rows of UpdateRolePos and Merge. At most the whole
    // crowd goes into one of them, so the crowd's maximum is room enough for each.
    _soldiers.reserve(soldiers);
    _order.reserve(soldiers);
    _right.reserve(soldiers);
    _left.reserve(soldiers);
    // Filled once so that the list has room for every firing position at the road's end.
    if (const CrowdHost* host = CrowdHost::Current()) host->PlayerPoint(_firingPoints);
    _firingPoints.clear();
    EventOnStartGame.Reserve(soldiers);
    EventOnGameEnd.Reserve(soldiers);
    EventOnIdleFire.Reserve(soldiers);
    EventOnChangeZombie.Reserve(soldiers);
    if (!GamePools::Instance()) {
        _inFlight = 0;
        co_return;
    }

    // A gun fires at most once a frame.
    const float shotInterval = std::max(PlayerData::Instance().ShootSpeed.GetValue(), 1.0f / 60.0f);
    // Guns of different numbers may fire the same bullet. Their needs are added up per bullet
    // template, as they share one pool.
    struct BulletNeed {
        std::shared_ptr<engine::Prefab> bullet;
        float firing = 0;  // guns that fire it at once
    };
    std::vector<BulletNeed> bullets;
    // Merges double a number, so soldiers of number n can never be more than the level's
    // numbers add up to, divided by n.
    _kits.reserve(16);
    // With maxSoldiers 6 and numberSum 20 the loop readies 6 soldiers of number 1, 6 of number 2,
    // 5 of number 4, 2 of number 8 and 1 of number 16, then stops at 32.
    for (int number = 1; number <= numberSum && number <= MergeCeiling; number *= 2) {
        const int most = std::min(maxSoldiers, numberSum / number);
        // A copy: the kits' list may grow while this waits.
        const SoldierKit kit = Kit(number);
        co_await PrewarmWithin(kit.Model, most);
        co_await PrewarmWithin(kit.Gun, most);
        LookInto<WeaponUnit>(kit.Gun, [&](const WeaponUnit& gun) {
            if (!gun.bulletobj) return;
            auto same = std::find_if(bullets.begin(), bullets.end(), [&](const BulletNeed& b) { return b.bullet == gun.bulletobj; });
            if (same == bullets.end()) same = bullets.insert(bullets.end(), BulletNeed{gun.bulletobj, 0});
            // Soldiers of the various numbers cannot all stand at their maximum together, so this
            // sum is an upper bound rather than an expected count.
            same->firing += static_cast<float>(most);
        });
    }
    int inFlight = 0;
    for (const BulletNeed& need : bullets) {
        float life = 0;
        LookInto<BulletUnitBase>(need.bullet, [&](const BulletUnitBase& bullet) { life = bullet.duration; });
        // The bullets alive at once are the guns times the shots one gun fires within a bullet's
        // life. Six guns, a life of 1 s and a shot each 0.5 s give 12, and one more as a margin
        // makes 13. A bullet without a known life still gets one instance.
        const int most = static_cast<int>(std::ceil(need.firing * life / shotInterval)) + 1;
        co_await PrewarmWithin(need.bullet, most);
        inFlight += most;
    }
    // Each shot that lands shows one hit effect for as long as the effect lives.
    const CrowdSceneData data = Crowd::GameData();
    int effects = 0;
    const std::shared_ptr<engine::Prefab> hitEffects[] = {data.RoleTargetEffect, data.CubeEffect};
    for (const std::shared_ptr<engine::Prefab>& effect : hitEffects) {
        float life = 0;
        LookInto<DespawnObject>(effect, [&](const DespawnObject& despawn) { life = despawn.delaytime; });
        // The bound is per soldier and not per number here: whatever their numbers, at most
        // maxSoldiers guns fire at once, and both effects are counted as if all shots hit that one
        // kind of target.
        const int most = static_cast<int>(std::ceil(static_cast<float>(maxSoldiers) * life / shotInterval)) + 1;
        co_await PrewarmWithin(effect, most);
        effects += most;
    }
    // Every merge takes one soldier away, so a level has fewer merges than soldiers.
    co_await PrewarmWithin(data.MergeEffect, maxSoldiers);
    // Reserving the child lists now keeps them from growing when soldiers, bullets and effects are
    // attached during play.
    if (engine::Transform* parent = CharParent.Get()) parent->ReserveChildren(soldiers);
    if (engine::Transform* parent = data.BulletParent.Get()) parent->ReserveChildren(static_cast<std::size_t>(inFlight));
    if (engine::Transform* parent = data.EffectParent.Get()) parent->ReserveChildren(static_cast<std::size_t>(effects + maxSoldiers));
    _inFlight = inFlight;
}

// The order matters: Init gives the soldier its number, model and gun, and AddSoldiers then calls
// ChangeGun, which reads the number and the gun's sound. The soldier is subscribed to the events
// but not activated; OnStartGame sets it running.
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
    // A lone soldier stands in the centre slot, which is what UpdateRolePos would work out for a
    // row of one.
    role->SetInitRealityX(0);
    AddEvent(role);
    AddSoldiers(role);
}

// A neutral that two soldiers touch arrives here twice, and the Contains check drops the second
// call. The soldier must be in the list before UpdateRolePos, which gives slots only to listed
// soldiers, and DoActivation comes after it because it slides the soldier to that slot.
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
    // The events are unhooked first, so that a soldier on its way back to the pool no longer hears
    // the crowd's signals.
    RemoveEvent(roleBase);
    std::erase_if(_soldiers, [roleBase](const engine::Ref<RoleUnit>& s) { return s.Get() == roleBase; });
    roleBase->transform()->SetParent(nullptr, true);
    // After the road's end the soldiers stand at firing positions. Closing up the row would pull
    // them away from there, so the rest is skipped.
    if (roadFinish) return;
    UpdateRolePos();
    // The soldier is no longer listed, so UpdateRolePos left its slot alone and the check still
    // starts from the place it vacated.
    CheckMerge(roleBase, false);
    ChangeGun();
}

// From SetBornManager on, the soldier takes its kits from this manager's cache instead of loading
// them afresh.
void RoleBornManager::AddSoldiers(RoleUnit* roleBase) {
    _soldiers.emplace_back(roleBase);
    roleBase->SetBornManager(this);
    ChangeGun();
}

// The four pairs here and in RemoveEvent must stay the same; a handler added in only one of them
// would outlive the soldier's place in the crowd.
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

// Soldiers are ordered by where they stand now, not by their old slots, so a newcomer enters the
// row at the side it was touched on. References that have gone empty are left out and do not count
// towards the row's width.
void RoleBornManager::UpdateRolePos() {
    std::vector<RoleUnit*>& order = _order;
    order.clear();
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) order.push_back(role);
    StableSortRow(order, [](const RoleUnit* a, const RoleUnit* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    const float n = static_cast<float>(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The row is centred on the anchor: three soldiers get -1, 0 and 1 times RoleOffsetX, four
        // get -1.5, -0.5, 0.5 and 1.5 times.
        order[i]->SetInitRealityX(static_cast<float>(i) * Const::RoleOffsetX - ((n - 1) * Const::RoleOffsetX) * 0.5f);
        order[i]->UpdatePosx();
    }
}

void RoleBornManager::CheckMerge(RoleUnit* roleUnit, bool isAdd) {
    if (!roleUnit) return;
    // A removed soldier may be back in its pool by the time the check runs: its slot is taken now.
    StartRoutine(CheckMergeAfter(roleUnit, isAdd, roleUnit->GetRealityX()));
}

// The row may have shifted during the wait, so a joined soldier's slot is read again, while a
// removed one keeps the slot taken at the start. If the soldier is gone by now, a join check ends
// without effect, but a removal check still looks around x.
engine::Routine RoleBornManager::CheckMergeAfter(engine::Ref<RoleUnit> roleUnit, bool isAdd, float x) {
    co_await engine::WaitForSeconds{Const::TimeConfig::DoMergeAnimTime};
    RoleUnit* role = roleUnit.Get();
    if (isAdd && role) x = role->GetRealityX();
    Merge(role, isAdd, x);
    ChangeGun();
}

// Applies the rule at once, without the wait of CheckMerge.
void RoleBornManager::ChangeMerge(RoleUnit* roleUnit, bool isAdd) {
    if (roleUnit) Merge(roleUnit, isAdd, roleUnit->GetRealityX());
}

// Splits the crowd at slot x, leaving out the soldier in question, and then merges at most one
// pair. A join tests the soldier against its direct neighbours; a removal tests the two that now
// meet across the gap, then the nearest pair on either side.
void RoleBornManager::Merge(RoleUnit* roleUnit, bool isAdd, float x) {
    std::vector<RoleUnit*>& right = _right;
    std::vector<RoleUnit*>& left = _left;
    right.clear();
    left.clear();
    RoleUnit* nearestRight = nullptr;
    RoleUnit* nearestLeft = nullptr;
    float rightDistance = NeighbourSearchDistance, leftDistance = NeighbourSearchDistance;
    for (const auto& soldier : _soldiers) {
        RoleUnit* other = soldier.Get();
        if (!other || other == roleUnit) continue;
        const float slot = other->GetRealityX();
        const float distance = std::abs(slot - x);
        // A slot exactly at x counts as left. In a row of five with slots 0.8 apart, removing the
        // middle one moves the rest to -1.2, -0.4, 0.4 and 1.2, so x = 0 finds -0.4 and 0.4 as the
        // new neighbours.
        if (slot > x) {
            right.push_back(other);
            if (distance < rightDistance) rightDistance = distance, nearestRight = other;
        } else {
            left.push_back(other);
            if (distance < leftDistance) leftDistance = distance, nearestLeft = other;
        }
    }
    // Both rows are sorted outward from x, so elements 0 and 1 are the two nearest on that side.
    StableSortRow(right, [](const RoleUnit* a, const RoleUnit* b) { return a->GetRealityX() < b->GetRealityX(); });
    StableSortRow(left, [](const RoleUnit* a, const RoleUnit* b) { return a->GetRealityX() > b->GetRealityX(); });

    // A soldier that is merging away stays in the list in state Die until its slide ends. This
    // test keeps it from being merged a second time, and it also covers a side without any
    // neighbour.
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
        // The left neighbour is tried first, and the right only if the left does not match. If the
        // soldier joins at 1.2 and its equal stands at 0.4, the equal keeps its place and doubles;
        // if it joins at -0.4 with its equal at -1.2, the joined soldier does.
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

    // Equals that meet across the gap merge before any pair further along, and the right one
    // stays.
    if (eligible(nearestRight) && eligible(nearestLeft) && matches(nearestRight, nearestLeft)) {
        merge(nearestRight, nearestLeft);
        return;
    }
    const auto pairOf = [&](const std::vector<RoleUnit*>& side) {
        return side.size() >= 2 && eligible(side[0]) && eligible(side[1]) && matches(side[0], side[1]);
    };
    // The right side wins when both sides have a pair. The other pair is left for the check that
    // follows the merged soldier's removal.
    const std::vector<RoleUnit*>* side = pairOf(right) ? &right : pairOf(left) ? &left : nullptr;
    if (!side) return;
    RoleUnit* first = (*side)[0];
    RoleUnit* second = (*side)[1];
    if (std::abs(first->GetRealityX()) <= std::abs(second->GetRealityX())) merge(first, second);
    else merge(second, first);
}

// Only a strictly higher number replaces the candidate, so among equals the first in the list
// decides the sound. An empty crowd leaves the clip as it was.
void RoleBornManager::ChangeGun() {
    if (_soldiers.empty()) return;
    RoleUnit* strongest = nullptr;
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get(); role && (!strongest || role->mNumber() > strongest->mNumber())) strongest = role;
    WeaponSoundUnit* sound = mWeaponSoundUnit.Get();
    if (!strongest || !sound) return;
    if (WeaponUnit* gun = strongest->GetWeaponUnit()) sound->ChangeClip(gun->mSound);
}

// Sets all soldiers to this one number rather than adding to theirs, and starts no merge check.
void RoleBornManager::ForceUpNumber(int number) {
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) role->ForceUpNumber(number);
}

// The kits are dropped first so that new loads follow the current skins. ClearRole walks
// _soldiers, so the list is emptied only after it. The crowd then starts again as a single soldier
// with the level's starting number.
void RoleBornManager::ChangeRoleSkin() {
    _kits.clear();
    LoadSoldierRes();
    ClearRole();
    _soldiers.clear();
    InitSoldier();
}

// The kits must go before the loop, since DoChangeGun asks Kit() for its gun and would otherwise
// get the cached one.
void RoleBornManager::ChangeRoleGun() {
    _kits.clear();
    for (const auto& soldier : _soldiers)
        if (RoleUnit* role = soldier.Get()) role->DoChangeGun();
}

// Bypasses RemoveSoldiers, so no row is laid out and no merge starts while the crowd is cleared.
// The list itself keeps its entries; the caller has to empty it.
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

// The flag is set first, so from here on removals no longer close up the row. Empty references
// sort as number 0 and end up behind the living soldiers.
void RoleBornManager::RoadFinish() {
    roadFinish = true;
    StopShoot();
    StableSortRow(_soldiers, [](const engine::Ref<RoleUnit>& a, const engine::Ref<RoleUnit>& b) {
        const int na = a ? a->mNumber() : 0, nb = b ? b->mNumber() : 0;
        return na > nb;
    });
    std::vector<engine::Transform*>& points = _firingPoints;
    points.clear();
    if (const CrowdHost* host = CrowdHost::Current()) host->PlayerPoint(points);
    if (points.empty()) {
        engine::Log::Error("RoleBornManager: the level has no firing positions; the crowd stays where it stopped");
    } else {
        // With more soldiers than positions the positions are used again from the start: of five
        // positions, the sixth soldier gets the first.
        for (std::size_t i = 0; i < _soldiers.size(); ++i)
            if (RoleUnit* role = _soldiers[i].Get()) role->OnRoadFinish(points[i % points.size()]);
    }
    StartRoutine(StartIdleFire());
}

// The host is told before the soldiers, whose OnIdleFire handlers then ask it for a target.
engine::Routine RoleBornManager::StartIdleFire() {
    co_await engine::WaitForSeconds{Const::TimeConfig::DelayStartIdleFireTime};
    if (CrowdHost* host = CrowdHost::Current()) host->OnIdleFire();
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
    // Without a level there is no road to fall off.
    const CrowdHost* host = CrowdHost::Current();
    if (!host) return;
    const float left = host->LeftBoundary();
    const float right = host->RightBoundary();
    // Backwards, so that the soldier dropped at i leaves the ones still to check in place.
    for (std::size_t i = _soldiers.size(); i-- > 0;) {
        // PlayDrop takes its soldier out of the list, so the index is checked against the current
        // size before it is used.
        if (i >= _soldiers.size()) continue;
        RoleUnit* role = _soldiers[i].Get();
        if (!role) continue;
        const float x = role->transform()->position().x;
        if (x < left) role->PlayDrop(LeftDropDir);
        else if (x > right) role->PlayDrop(RightDropDir);
    }
}

// Without a level there are no zombies left to beat, and that counts as won.
bool RoleBornManager::CheckWin() const {
    const CrowdHost* host = CrowdHost::Current();
    return !host || host->ZombieCount() <= 0;
}

// After RoadFinish has sorted the list, its front is the strongest soldier; before that it is the
// one longest in the crowd.
RoleUnit* RoleBornManager::GetSoldierTarget() const { return _soldiers.empty() ? nullptr : _soldiers.front().Get(); }

// An empty reference would equal a null `role`, so callers rule out null beforehand.
bool RoleBornManager::Contains(const RoleUnit* role) const {
    return std::any_of(_soldiers.begin(), _soldiers.end(), [role](const engine::Ref<RoleUnit>& s) { return s.Get() == role; });
}

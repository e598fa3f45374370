/*
 * Creates zombies in two ways and keeps the living ones in one list, each subscribed to four
 * events. CreateEnemy fills spawn points for a level; GeneratorZombie takes the next zombie
 * stocked by PrepareInfected, or instantiates one when the stock is used up. Both set the hit
 * points and subscribe the zombie. RemoveZombie takes it off the list and the events, then tells
 * the current host.
 */
#include "game/enemies/EnemyRoleManager.h"

#include "game/core/CommonFunction.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyColor.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/EnemyHost.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>

void EnemyRoleManager::Reflect(engine::TypeBuilder<EnemyRoleManager>& type) {
    type.Field("SourceZombieObj", &EnemyRoleManager::SourceZombieObj);
}

void EnemyRoleManager::CreateEnemy(const std::vector<engine::Transform*>& points, int count, int columnNumber, int lv) {
    std::vector<engine::Transform*> free = points;
    // Works on a copy without null points: a chosen entry can then be struck out and is not drawn
    // again, while the caller's list stays whole.
    std::erase(free, nullptr);
    if (SourceZombieObj.empty() && count > 0) {
        engine::Log::Error("EnemyRoleManager: no zombie templates in SourceZombieObj; level {} gets no zombies", lv);
        return;
    }
    // A shortage is only logged: with 5 zombies wanted and 3 points, the loop stops after 3
    // because the list of free points is empty.
    if (static_cast<int>(free.size()) < count)
        engine::Log::Error("EnemyRoleManager: level {} wants {} zombies but the scene has {} spawn points", lv, count,
                           free.size());
    // A loss count of 2 still gives false, 3 gives true; the flag feeds the hit-point calculation
    // below.
    const bool loss = PlayerData::Instance().PlayerLossCount.GetValue() > 2;
    for (int i = 0; i < count && !free.empty(); ++i) {
        const int point = engine::Random::Range(0, static_cast<int>(free.size()));
        const int templete = engine::Random::Range(0, static_cast<int>(SourceZombieObj.size()));
        Zombie* zombie = Spawn(SourceZombieObj[static_cast<size_t>(templete)], free[static_cast<size_t>(point)], {0, 0, 0});
        // The point is used up even when Spawn failed, so a zombie that could not be made is
        // skipped and not retried.
        free.erase(free.begin() + point);
        if (!zombie) continue;
        // Hit points follow from the requested count, even if fewer zombies found a point.
        zombie->SetHp(CommonFunction::GetBossHp(lv, columnNumber, count, loss));
        AddEnemyRoleEvent(zombie);
    }
}

Zombie* EnemyRoleManager::GeneratorZombie(engine::Vector3 pos, RoleUnit* target, int hp) {
    if (SourceZombieObj.empty()) {
        engine::Log::Error("EnemyRoleManager: no zombie templates in SourceZombieObj; an infected soldier turns into nothing");
        return nullptr;
    }
    Zombie* zombie = nullptr;
    // Entries whose object is gone are skipped, and the index moves past each one it reads, so no
    // stocked zombie is handed out twice.
    while (!zombie && _nextInfected < _infected.size()) {
        engine::GameObject* made = _infected[_nextInfected++].Get();
        if (!made) continue;
        // Leaving the hidden holder wakes it, as instantiating it would.
        made->transform()->SetParent(nullptr, false);
        made->transform()->SetPosition(pos);
        zombie = made->GetComponent<Zombie>();
        // A stocked zombie joins the list only here; until then GetZombie cannot pick it and
        // GetEnemyRoleCount leaves it out.
        enemyZombie.push_back(zombie);
    }
    // Spawn adds the zombie to the list itself, so this path needs no push_back.
    if (!zombie) zombie = Spawn(SourceZombieObj.front(), nullptr, pos);
    if (!zombie) return nullptr;
    zombie->SetHp(hp);
    zombie->ChangeTarget(target);
    zombie->ChangeState(EnemyState::Searching);
    AddEnemyRoleEvent(zombie);
    return zombie;
}

void EnemyRoleManager::PrepareInfected(int soldiers) {
    if (SourceZombieObj.empty() || !SourceZombieObj.front()) return;
    if (!_infectedHolder) {
        engine::GameObject* holder = engine::GameObject::Create("InfectedZombies", transform());
        // Switched off before the first zombie goes under it, since a zombie created under an
        // active holder would wake at once.
        holder->SetActive(false);
        _infectedHolder = holder;
    }
    engine::Transform* holder = _infectedHolder->transform();
    // A position in the whole stock, handed-out entries included: with 4 made, 3 of them used and
    // 5 soldiers, it is 8, so 4 more are made and 5 stand ready. A negative count is taken as 0.
    const auto wanted = _nextInfected + static_cast<std::size_t>(std::max(soldiers, 0));
    _infected.reserve(wanted);
    // Room for the whole unused stock, so that the push_back in GeneratorZombie does not
    // reallocate the list for it.
    enemyZombie.reserve(enemyZombie.size() + wanted - _nextInfected);
    holder->ReserveChildren(wanted - _nextInfected);
    while (_infected.size() < wanted) {
        engine::GameObject* made = engine::Instantiate(SourceZombieObj.front(), holder);
        if (!made) return;
        if (!made->GetComponent<Zombie>()) {
            engine::Log::Error("EnemyRoleManager: zombie template \"{}\" has no Zombie component", SourceZombieObj.front()->file);
            engine::Destroy(made);
            return;
        }
        for (EnemyColor* tint : made->GetComponentsInChildren<EnemyColor>(true)) tint->PrepareTint();
        _infected.emplace_back(made);
    }
    engine::World& world = engine::World::Current();
    // Each unused zombie becomes a root object when it leaves the holder, so the world gets room
    // for that many more.
    world.ReserveRoots(world.Roots().size() + _infected.size() - _nextInfected);
}

Zombie* EnemyRoleManager::Spawn(const std::shared_ptr<engine::Prefab>& templete, engine::Transform* parent,
                                const engine::Vector3& position) {
    engine::GameObject* object = engine::Instantiate(templete, parent);
    if (!object) return nullptr;
    Zombie* zombie = object->GetComponent<Zombie>();
    if (!zombie) {
        engine::Log::Error("EnemyRoleManager: zombie template \"{}\" has no Zombie component", templete ? templete->file : "");
        engine::Destroy(object);
        return nullptr;
    }
    // Under a spawn point the position is local, so {0, 0, 0} is the point itself; without a
    // parent it is a world position.
    if (parent) object->transform()->SetLocalPosition(position);
    else object->transform()->SetPosition(position);
    enemyZombie.push_back(zombie);
    return zombie;
}

Zombie* EnemyRoleManager::GetZombie() const {
    if (enemyZombie.empty()) return nullptr;
    return enemyZombie[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemyZombie.size())))];
}

void EnemyRoleManager::RemoveZombie(Zombie* z) {
    const auto listed = std::find(enemyZombie.begin(), enemyZombie.end(), z);
    if (listed == enemyZombie.end()) return;  // a zombie leaves once, and the win check runs once for it
    enemyZombie.erase(listed);
    RemoveEnemyRoleEvent(z);
    // The host hears of it last, when the list no longer holds the zombie, so a count taken in its
    // win check is already right.
    if (EnemyHost* host = EnemyHost::Current()) host->ZombieRemoved(z);
}

void EnemyRoleManager::AddEnemyRoleEvent(Zombie* z) {
    // Removing first keeps a zombie that is added twice from hearing each event twice.
    RemoveEnemyRoleEvent(z);
    EventOnGameEnd.Add(z, &Zombie::GameOver);
    EventOnIdleFire.Add(z, &Zombie::OnIdleFire);
    EventTargetChange.Add(z, &Zombie::TargetChange);
    EventSetTarget.Add(z, &Zombie::SetTarget);
}

void EnemyRoleManager::RemoveEnemyRoleEvent(Zombie* z) {
    EventOnGameEnd.Remove(z, &Zombie::GameOver);
    EventOnIdleFire.Remove(z, &Zombie::OnIdleFire);
    EventTargetChange.Remove(z, &Zombie::TargetChange);
    EventSetTarget.Remove(z, &Zombie::SetTarget);
}

void EnemyRoleManager::ClearAll() {
    EventOnGameEnd.Clear();
    enemyZombie.clear();
}

void EnemyRoleManager::OnDestroy() {
    EventOnGameEnd.Clear();
    EventOnIdleFire.Clear();
    EventTargetChange.Clear();
    EventSetTarget.Clear();
    enemyZombie.clear();
}

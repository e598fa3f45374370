// Enemies and targets: the finish zombies and their manager, the soldier targets on the road
// that hold neutral soldiers, the loose cubes, the damage popups, and the small helpers their
// templates use (zombie poses and tints, spinning pick-ups). This folder owns what the crowd
// shoots at; it must not touch the crowd's list, the level's result or the road layout — it
// reports deaths to the level controller and leaves the deciding to it.
//
// EnemyRoleManager is the level scene's zombie manager: it creates the finish zombies and the
// zombies that infected soldiers turn into, keeps the living ones in creation order and fans
// the level controller's events out to them.
#pragma once

#include "game/core/SceneSingleton.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>
#include <vector>

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
class RoleUnit;
class Zombie;

class EnemyRoleManager : public SceneSingleton<EnemyRoleManager> {
public:
    /// Zombie templates; a level zombie uses one at random, an infected soldier the first.
    std::vector<std::shared_ptr<engine::Prefab>> SourceZombieObj;

    engine::Event<> EventOnGameEnd;
    engine::Event<> EventOnIdleFire;
    engine::Event<RoleUnit*> EventTargetChange;
    engine::Event<RoleUnit*> EventSetTarget;

    [[nodiscard]] int GetEnemyRoleCount() const { return static_cast<int>(enemyZombie.size()); }
    [[nodiscard]] const std::vector<Zombie*>& Zombies() const { return enemyZombie; }

    /// The level's finish zombies, one per spawn point picked at random, each with the finish
    /// zombies' hit points of level `lv`; they stand idle with hidden labels until the fight.
    void CreateEnemy(const std::vector<engine::Transform*>& points, int count, int columnNumber, int lv);
    /// An infected soldier's zombie at `pos`: `hp` hit points, already walking at `target`.
    Zombie* GeneratorZombie(engine::Vector3 pos, RoleUnit* target, int hp);
    /// Makes, before the fight, the zombies `soldiers` infected soldiers would turn into, kept
    /// unawoken in a hidden holder: the fight then creates none. Each comes out, in the order
    /// made, exactly as a new one would (awoken and enabled as it leaves the holder).
    void PrepareInfected(int soldiers);
    /// A living zombie at random; null when none is left.
    [[nodiscard]] Zombie* GetZombie() const;
    /// A zombie died: it leaves the list and the events, soldiers aiming at it re-aim, and the
    /// level controller checks for victory.
    void RemoveZombie(Zombie* z);
    void AddEnemyRole(Zombie* z) { AddEnemyRoleEvent(z); }
    void AddEnemyRoleEvent(Zombie* z);
    void RemoveEnemyRoleEvent(Zombie* z);
    /// Forgets every zombie without destroying any.
    void ClearAll();

    void OnGameEnd() { EventOnGameEnd.Invoke(); }
    void OnIdleFire() { EventOnIdleFire.Invoke(); }
    void OnTargetChange(RoleUnit* role) { EventTargetChange.Invoke(role); }
    void OnDistributeTarget(RoleUnit* role) { EventSetTarget.Invoke(role); }

    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<EnemyRoleManager>& type);

private:
    Zombie* Spawn(const std::shared_ptr<engine::Prefab>& templete, engine::Transform* parent, const engine::Vector3& position);

    std::vector<Zombie*> enemyZombie;  // removed from here before a zombie's object dies
    engine::Ref<engine::GameObject> _infectedHolder;  // inactive: nothing under it has woken
    std::vector<engine::Ref<engine::GameObject>> _infected;  // made by PrepareInfected, first made first
    std::size_t _nextInfected = 0;
};

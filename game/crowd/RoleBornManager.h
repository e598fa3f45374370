// The player's crowd. This folder owns the crowd manager and its row of soldiers, the soldier
// unit with its exchangeable model, animator and ragdoll, the guns and bullets, the crowd's one
// firing sound, and the gates on the road. It reaches the level and the enemies only through
// the CrowdHost the level hands over, the pools and sound through the calls in Crowd.h, and
// announces a picked-up coin as a message; it includes nothing of the level, the enemies or the
// screens. It does pay coins and read upgrade levels through the player's data.
//
// RoleBornManager keeps the crowd as one row across the road, 0.8 apart and centred on the
// anchor; collects neutral soldiers; removes the dead, the dropped and the merged; merges equal
// neighbours 0.1 s after each change (a chain runs step by step, 2048 never merges); picks the
// strongest gun's firing sound; and at the road's end sends the soldiers, strongest first, to
// the firing positions and 2.5 s later starts the fire fight.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Prefab;
}
class RoleUnit;
class WeaponSoundUnit;
class Zombie;

/// The model and gun templates of one soldier number under the current skins.
struct SoldierKit {
    std::shared_ptr<engine::Prefab> Model;
    std::shared_ptr<engine::Prefab> Gun;
};

class RoleBornManager : public engine::Component {
public:
    /// The crowd's anchor; every crowd soldier is its child.
    engine::Ref<engine::Transform> CharParent;
    engine::Ref<engine::Transform> CharacterCollector;
    engine::Ref<WeaponSoundUnit> mWeaponSoundUnit;

    engine::Event<> EventOnStartGame;
    engine::Event<> EventOnGameEnd;
    engine::Event<> EventOnIdleFire;
    engine::Event<Zombie*> EventOnChangeZombie;

    engine::Vector3 LeftDropDir{-20, 0, 0};
    engine::Vector3 RightDropDir{20, 0, 0};

    static constexpr int MergeCeiling = 2048;
    /// Neighbour searches start this far away: anything farther is no neighbour.
    static constexpr float NeighbourSearchDistance = 100;

    [[nodiscard]] int GetRoleCount() const { return static_cast<int>(_soldiers.size()); }
    /// The crowd in list order.
    [[nodiscard]] const std::vector<engine::Ref<RoleUnit>>& Soldiers() const { return _soldiers; }
    [[nodiscard]] bool RoadFinished() const { return roadFinish; }

    /// Loads the soldier template "Prefabs/Role/Player".
    void LoadSoldierRes();
    void LoadRes() { LoadSoldierRes(); }
    /// The level's first soldier at the anchor, with the level's starting number; not running yet.
    void InitSoldier();
    /// Takes a touched neutral soldier into the crowd.
    void CollectSoldier(RoleUnit* roleUnit, RoleUnit* sourceUnit);
    /// Takes a soldier out of the crowd; before the road's end the row closes up and merges.
    void RemoveSoldiers(RoleUnit* roleBase);
    void AddSoldiers(RoleUnit* roleBase);
    void AddEvent(RoleUnit* role);
    void RemoveEvent(RoleUnit* role);
    /// Lays the row out again, keeping the soldiers' left-to-right order.
    void UpdateRolePos();
    /// 0.1 s later, applies at most one merge around `roleUnit`.
    void CheckMerge(RoleUnit* roleUnit, bool isAdd);
    /// The merge rule: at most one merge around the joined or removed soldier.
    void ChangeMerge(RoleUnit* roleUnit, bool isAdd);
    /// The crowd's firing sound becomes its strongest soldier's gun's.
    void ChangeGun();
    void ForceUpNumber(int number);
    void ChangeRoleSkin();
    void ChangeRoleGun();
    void ClearRole();
    void OnStartGame();
    void RoadFinish();
    void OnGameEnd();
    void StartShoot();
    void StopShoot();
    /// Drops every soldier beyond the road's edges.
    void CheckDrop();
    [[nodiscard]] bool CheckGameFail() const { return _soldiers.empty(); }
    [[nodiscard]] bool CheckWin() const;
    [[nodiscard]] RoleUnit* GetSoldierTarget() const;
    void OnChangeZombie(Zombie* zombie) { EventOnChangeZombie.Invoke(zombie); }

    /// The kit of soldiers numbered `number`, loaded on first use and kept until the skins
    /// change, so that a merge during play reads no file.
    const SoldierKit& Kit(int number);
    /// The kit loaded afresh, for soldiers that belong to no crowd yet.
    [[nodiscard]] static SoldierKit LoadKit(int number);
    /// Readies a level on which at most `maxSoldiers` soldiers numbering `numberSum` together
    /// can stand: loads every kit they can need and fills the pools with the models, guns,
    /// bullets and hit effects they can have in play at once, so that play creates none.
    /// Returns how many bullets can fly at once.
    int PrepareLevel(int maxSoldiers, int numberSum);
    /// PrepareLevel spread over frames: each frame makes pooled instances of about
    /// `objectsPerFrame` objects (at least one instance), then waits for the next, so that no
    /// frame of the loading cover stalls. BulletsInFlight() holds the bullets once it ends.
    engine::Routine PrepareLevelOverFrames(int maxSoldiers, int numberSum, int objectsPerFrame);
    /// How many bullets can fly at once on the level prepared last.
    [[nodiscard]] int BulletsInFlight() const { return _inFlight; }

    static void Reflect(engine::TypeBuilder<RoleBornManager>& type);

private:
    engine::Routine CheckMergeAfter(engine::Ref<RoleUnit> roleUnit, bool isAdd, float x);
    engine::Routine StartIdleFire();
    // Fills the template's pool to `idleQty`, waiting a frame each time the frame's share is spent.
    engine::Routine PrewarmWithin(std::shared_ptr<engine::Prefab> templete, int idleQty);
    void Merge(RoleUnit* roleUnit, bool isAdd, float x);
    bool Contains(const RoleUnit* role) const;

    std::vector<engine::Ref<RoleUnit>> _soldiers;
    std::shared_ptr<engine::Prefab> _soldierObj;
    std::vector<std::pair<int, SoldierKit>> _kits;  // by soldier number
    std::vector<engine::Transform*> _firingPoints;
    // Scratch rows of UpdateRolePos and Merge, kept so that the crowd's changes allocate nothing.
    std::vector<RoleUnit*> _order, _right, _left;
    bool roadFinish = false;
    // The preparation's objects left to make in this frame, and its share per frame.
    int _budget = 0, _objectsPerFrame = 0;
    int _inFlight = 0;
};

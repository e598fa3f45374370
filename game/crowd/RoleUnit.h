// One soldier: a number that picks its model and gun and scales its damage, a model with a
// ragdoll, a gun. It runs and shoots with the crowd, reacts to what it touches on the road,
// merges with an equal neighbour, walks to a firing position at the road's end, fights the
// zombies and celebrates. The same unit stands on the road as a neutral soldier until the crowd
// collects it.
#pragma once

#include "game/crowd/RoleState.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Collider;
}
class RoleBornManager;
class RoleCom;
class WeaponUnit;
class Zombie;
struct SoldierKit;
namespace engine {
class Prefab;
}

class RoleUnit : public engine::Component {
public:
    /// Activated when the soldier celebrates.
    engine::Ref<engine::Transform> mVictoryEffect;
    /// Offset of the merge effect from the soldier.
    engine::Vector3 pos{0, 0.6f, 0};

    [[nodiscard]] RoleState mRoleState() const { return _roleState; }
    [[nodiscard]] std::int32_t mNumber() const { return _currentNumber; }
    [[nodiscard]] float GetRealityX() const { return _realityX; }
    [[nodiscard]] RoleCom* GetRoleCom() const;
    [[nodiscard]] WeaponUnit* GetWeaponUnit() const;
    [[nodiscard]] const std::string& CurrentAniName() const { return currentAniName; }

    /// Takes `number`, builds its model and gun and shows the rear label.
    void Init(int number);
    /// Rebuilds model and gun for the current number.
    void DoChangeModle();
    /// Rebuilds only the gun; does not start shooting.
    void DoChangeGun();
    void SetWeaponDamage();
    void SetNumber();
    /// true: the rear label shows (a crowd soldier); false: the front one (a neutral soldier).
    void SetTexNunberActive(bool state);
    /// Sets layer and tag on the soldier and on its direct children.
    void DoChangeLayerAndTag(std::string_view layer, std::string_view tag);

    /// A collected soldier starts running, shows its rear label, slides to its slot and faces
    /// forward.
    void DoActivation();
    /// Slides to the crowd slot (`_realityX`, 0.5, 0) over 0.1 s.
    void UpdatePosx();
    void DOLocalRotate();
    /// Merges away: slides to `x`, then leaves the crowd and returns to the pool.
    void DoMerged(float x);
    /// The number doubles; 0.1 s later the model, gun, damage and label follow with an effect.
    void Domerge();

    void ChangeState(RoleState s);
    void OnGameStart();
    void OnGameEnd();
    /// Stops shooting and walks to `target` in 2 s, then idles.
    void OnRoadFinish(engine::Transform* target);
    void OnIdleFire();
    void OnChangeZombie(Zombie* zombie);
    void GetZombieTarget();
    void LookAtZombie();
    void LookAtWinTarget();

    void PlayImpact();
    void PlayDrop(const engine::Vector3& dir);
    void PlayDie(bool immediately);
    void PlayIdle();
    void PlayRun();
    void PlayIdleFire();
    void PlayWin();
    void PlayVictoryEffect();
    void PlayMergeEffect();

    void ChangeNumber(int number);
    void ForceUpNumber(int number);
    void SetOffsetX(float value);
    void SetInitRealityX(float x) { _realityX = x; }
    void DoIdle() { PlayIdle(); }
    void DoIdleFire() { PlayIdleFire(); }
    void DoDie() { PlayDie(false); }
    void DoCelebrate();

    /// The crowd the soldier belongs to, set when it joins.
    void SetBornManager(RoleBornManager* manager);

    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<RoleUnit>& type);

private:
    /// The model and gun of the current number: the crowd's kept ones, or loaded for a soldier
    /// of no crowd.
    [[nodiscard]] SoldierKit Kit() const;
    /// A gun from `gunTemplate` in the model's hand; while running, it fires `remaining`
    /// seconds from now, keeping the rhythm of the gun it replaces.
    void SpawnGun(const std::shared_ptr<engine::Prefab>& gunTemplate, float remaining);
    void DoRuning();
    void SetAnimation(std::string_view name);
    engine::Routine DoMergeAnim();
    engine::Routine Recycle();
    void OnMergedAway();
    void CollectNeutral(RoleUnit* neutral);
    void CollectMoney(engine::GameObject* money);
    void TurnToZombie(engine::GameObject* zombie);
    void LookAtLevel(const engine::Vector3& point);

    engine::Ref<RoleCom> _roleCom;
    engine::Ref<WeaponUnit> _weaponUnit;
    RoleState _roleState = RoleState::None;
    std::int32_t _currentNumber = 1;
    std::string currentAniName = "Idle";
    Zombie* _zombieTarget = nullptr;  // compared only; its transform is held by zombieTargetTran
    float _realityX = 0;
    engine::TweenHandle tween;
    engine::Ref<engine::Transform> zombieTargetTran;
    engine::Ref<RoleBornManager> _bornManager;
};

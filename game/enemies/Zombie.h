// One zombie: stands idle at the finish until the fire fight, then walks at the soldier it is
// given (on the navigation ground when it has an agent, keeping apart from the others; straight
// otherwise), turning only when its target changes. Bullets hurt it only while it
// walks; its death pays the level's coins once, and its body is removed 1.5 s later.
#pragma once

#include "game/enemies/EnemyState.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/routine/Routine.h"

#include <cstdint>

namespace engine {
class NavMeshAgent;
class TextMesh;
class Transform;
}  // namespace engine
class RoleUnit;
class ZombieAnimator;

class Zombie : public engine::Component {
public:
    /// Walking speed in units per second.
    float mSpeed = 2.5f;
    engine::Ref<engine::Transform> LookTarget;
    engine::Ref<ZombieAnimator> mAnimator;
    engine::Ref<engine::TextMesh> textMeshProUGUI;
    /// Walks the zombie when set; its speed follows mSpeed.
    engine::Ref<engine::NavMeshAgent> mAgent;

    [[nodiscard]] EnemyState mState() const { return _enemyState; }
    [[nodiscard]] int GetSourceHp() const { return _sourceHp; }
    [[nodiscard]] int Hp() const { return _hp; }
    /// The soldier it chases; null when none or when that soldier left the crowd.
    [[nodiscard]] RoleUnit* Target() const;

    /// Full hit points `hp`; enters Idle.
    void SetHp(int hp);
    void SetHpText();
    void ChangeTarget(RoleUnit* role);
    void SetTarget(RoleUnit* role);
    void LookAtTarget();
    void SetTargetTrs(engine::Transform* trs);
    /// Forgets `roleUnit` if it is the one chased; keeps walking to where it was.
    void TargetChange(RoleUnit* roleUnit);
    /// The fire fight began: label shown, walking.
    void OnIdleFire();
    /// The crowd is gone: label hidden, off to an exit point.
    void GameOver();
    /// Bullet damage; ignored unless walking.
    void OnDamage(int damage);
    void ChangeState(EnemyState s);

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Zombie>& type);

private:
    void OnIdle();
    void OnWalk();
    void OnDie();
    void SetLabelActive(bool active);
    void SetTrigger(const char* name);
    void TurnTo(const engine::Transform* target);
    engine::Routine Recovery();

    engine::Ref<RoleUnit> _target;
    EnemyState _enemyState = EnemyState::None;
    std::int32_t _hp = 0;
    std::int32_t _sourceHp = 0;
};

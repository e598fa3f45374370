/*
 * Drives a zombie through its states. SetHp puts it in Idle, OnIdleFire starts the walk, and
 * OnDamage moves it to Die once its hit points run out; ChangeState runs the matching entry
 * action. Two references describe the chase: _target is the soldier, while LookTarget is the
 * transform that Update actually walks to. Facing is handled apart from movement, by TurnTo, when
 * a target is set or LookAtTarget is called.
 */
#include "game/enemies/Zombie.h"

#include "game/core/CommonFunction.h"
#include "game/config/Const.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyHost.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/HPManager.h"
#include "game/enemies/ZombieAnimator.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TypeRegistry.h"

#include <cmath>

void Zombie::Reflect(engine::TypeBuilder<Zombie>& type) {
    type.Field("mSpeed", &Zombie::mSpeed)
        .Field("LookTarget", &Zombie::LookTarget)
        .Field("mAnimator", &Zombie::mAnimator)
        .Field("textMeshProUGUI", &Zombie::textMeshProUGUI)
        .Field("mAgent", &Zombie::mAgent);
}

RoleUnit* Zombie::Target() const { return _target.Get(); }

void Zombie::Awake() { SetLabelActive(false); }

void Zombie::SetHp(int hp) {
    _hp = _sourceHp = hp;
    SetHpText();
    ChangeState(EnemyState::Idle);
}

void Zombie::SetHpText() {
    if (engine::TextMesh* label = textMeshProUGUI.Get()) label->SetText(CommonFunction::NumberCommonSolution(_hp));
}

void Zombie::ChangeTarget(RoleUnit* role) { SetTarget(role); }

void Zombie::SetTarget(RoleUnit* role) {
    _target = role;
    // A null role clears the walking goal too, so Update stops the zombie where it stands, still
    // facing the same way.
    LookTarget = role ? role->transform() : nullptr;
    LookAtTarget();
}

void Zombie::LookAtTarget() {
    if (RoleUnit* target = _target.Get()) TurnTo(target->transform());
    else TurnTo(LookTarget.Get());
}

// Changes only the walking goal and the facing; _target stays as it was, so LookAtTarget would
// still prefer that soldier.
void Zombie::SetTargetTrs(engine::Transform* trs) {
    LookTarget = trs;
    TurnTo(trs);
}

void Zombie::TargetChange(RoleUnit* roleUnit) {
    // LookTarget is left in place on purpose of the walk: Update still has a goal after the
    // soldier is forgotten.
    if (_target.Get() == roleUnit) _target = nullptr;
}

void Zombie::OnIdleFire() {
    SetLabelActive(true);
    SetHpText();
    ChangeState(EnemyState::Searching);
}

void Zombie::GameOver() {
    SetLabelActive(false);
    // The state is not changed here, so only a zombie already in Searching walks to the exit.
    if (const EnemyHost* host = EnemyHost::Current()) SetTargetTrs(host->ExitPoint());
}

void Zombie::OnDamage(int damage) {
    // Also keeps the reward single: after the killing hit the state is Die, and further bullets
    // stop here.
    if (_enemyState != EnemyState::Searching) return;
    // Not clamped, so a hit of 5 on 3 points leaves -2; the death test below is therefore <= 0.
    _hp -= damage;
    if (HPManager* popups = HPManager::Instance()) {
        engine::TextMesh* label = textMeshProUGUI.Get();
        popups->ShowHP(damage, engine::Camera::main(), label ? label->transform() : transform());
    }
    SetHpText();
    if (_hp <= 0) {
        PlayerData& player = PlayerData::Instance();
        player.ChangeCoin(player.SceneLevel.GetValue(), false);
        ChangeState(EnemyState::Die);
    }
}

void Zombie::ChangeState(EnemyState s) {
    // Entering the current state again does nothing, so a walk is not retriggered and a second Die
    // cannot start another removal routine.
    if (s == _enemyState) return;
    _enemyState = s;
    switch (s) {
        case EnemyState::Idle: OnIdle(); break;
        case EnemyState::Searching: OnWalk(); break;
        case EnemyState::Die: OnDie(); break;
        case EnemyState::None: break;
    }
}

void Zombie::Update() {
    engine::NavMeshAgent* agent = mAgent.Get();
    const engine::Transform* goal = _enemyState == EnemyState::Searching ? LookTarget.Get() : nullptr;
    if (!goal) {
        // Clears the agent's path, which would otherwise keep carrying an idle or dead zombie to
        // its last destination.
        if (agent) agent->ResetPath();
        return;
    }
    if (agent && agent->isActiveAndEnabled()) {
        agent->speed = mSpeed;
        // The agent must not steer the rotation, because TurnTo owns the facing.
        agent->updateRotation = false;
        // If the agent refuses the destination, control falls through to the straight walk below.
        if (agent->SetDestination(goal->position())) return;
    }
    // At speed 2.5 and a 0.02 s frame this is a step of 0.05 units; MoveTowards stops at the goal
    // instead of overshooting.
    transform()->SetPosition(engine::math::MoveTowards(transform()->position(), goal->position(), mSpeed * engine::Time::deltaTime));
}

void Zombie::OnIdle() { SetTrigger("ZombieIdle"); }

void Zombie::OnWalk() { SetTrigger("ZombieWalk"); }

void Zombie::OnDie() {
    SetLabelActive(false);
    SetTrigger("ZombieDead");
    // Taken off the manager's books at once, while the body remains for the death pose until
    // Recovery destroys it.
    if (EnemyRoleManager* manager = EnemyRoleManager::Instance()) manager->RemoveZombie(this);
    StartRoutine(Recovery());
}

engine::Routine Zombie::Recovery() {
    co_await engine::WaitForSeconds{Const::TimeConfig::ZombieDieRecycleTime};
    engine::Destroy(gameObject());
}

void Zombie::SetLabelActive(bool active) {
    if (engine::TextMesh* label = textMeshProUGUI.Get()) label->gameObject()->SetActive(active);
}

void Zombie::SetTrigger(const char* name) {
    if (ZombieAnimator* animator = mAnimator.Get()) animator->SetTrigger(name);
}

void Zombie::TurnTo(const engine::Transform* target) {
    if (!target) return;
    // Zombies turn about the vertical only, so a target at another height does not tip them.
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 there = target->position();
    // A target straight above or below gives no horizontal direction to look in, so the current
    // facing is kept.
    if (std::abs(there.x - here.x) < 1e-4f && std::abs(there.z - here.z) < 1e-4f) return;
    transform()->LookAt({there.x, here.y, there.z});
}

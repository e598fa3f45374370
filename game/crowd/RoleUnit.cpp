/*
 * Drives one soldier: its number picks the model and gun, its state decides what it does and what
 * it reacts to, and its slot in the row is where it slides to. State changes mostly go through
 * ChangeState, which starts the matching animation and shooting. The paths on which a soldier dies
 * or merges away set Die directly, because they choose for themselves how it leaves the scene. All
 * of them take the soldier out of the crowd through Crowd::RemoveSoldier and send its object back
 * through Crowd::Despawn, at once or after a wait. A change of number swaps the model and gun
 * inside the same soldier object, and the current animation is replayed on the new model.
 */
#include "game/crowd/RoleUnit.h"

#include "game/config/Const.h"
#include "game/crowd/Crowd.h"
#include "game/crowd/HumanoidObj.h"
#include "game/crowd/RogdollUnit.h"
#include "game/crowd/RoleAnimator.h"
#include "game/crowd/RoleBornManager.h"
#include "game/crowd/RoleCom.h"
#include "game/crowd/WeaponUnit.h"
#include "game/core/CommonFunction.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <algorithm>

void RoleUnit::Reflect(engine::TypeBuilder<RoleUnit>& type) {
    type.Field("mVictoryEffect", &RoleUnit::mVictoryEffect).Field("pos", &RoleUnit::pos);
}

namespace {

// Spawns `prefab` under `parent` at its origin, active.
engine::GameObject* SpawnAt(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent) {
    // The local position and rotation are set after the parent, since they are relative to it and
    // a pooled instance may still carry those of its last use.
    engine::GameObject* object = Crowd::Spawn(prefab, parent);
    if (!object) return nullptr;
    object->transform()->SetParent(parent, false);
    object->transform()->SetLocalPosition({0, 0, 0});
    object->transform()->SetLocalRotation(engine::math::Identity());
    object->SetActive(true);
    return object;
}

}  // namespace

RoleCom* RoleUnit::GetRoleCom() const { return _roleCom.Get(); }
WeaponUnit* RoleUnit::GetWeaponUnit() const { return _weaponUnit.Get(); }

void RoleUnit::SetBornManager(RoleBornManager* manager) { _bornManager = manager; }

// The number comes first because it selects the kit, and the model before the labels because the
// labels belong to it. A fresh soldier shows its back label.
void RoleUnit::Init(int number) {
    _currentNumber = number;
    DoChangeModle();
    SetNumber();
    SetTexNunberActive(true);
}

void RoleUnit::DoChangeModle() {
    // The gun sits inside the model: it goes back to its own pool first, its rhythm kept for
    // the next gun.
    float remaining = 0;
    if (WeaponUnit* gun = _weaponUnit.Get()) {
        remaining = gun->GetNextTime();
        Crowd::Despawn(gun->gameObject());
    }
    // Both references are cleared before the new spawns, so that a failed one leaves the soldier
    // without a part instead of pointing at a pooled object.
    _weaponUnit = nullptr;
    if (RoleCom* model = _roleCom.Get()) Crowd::Despawn(model->gameObject());
    _roleCom = nullptr;

    const SoldierKit kit = Kit();
    if (engine::GameObject* model = SpawnAt(kit.Model, transform())) {
        _roleCom = model->GetComponent<RoleCom>();
        if (!_roleCom) engine::Log::Error("RoleUnit: the model \"{}\" has no RoleCom", model->name());
    }
    SpawnGun(kit.Gun, remaining);

    // The new model's animator knows nothing of the animation in progress, so the remembered
    // trigger is fired again. Idle is reset before it, so that a leftover Idle trigger does not
    // compete with it.
    if (!currentAniName.empty() && _roleCom && _roleCom->mAnimator) {
        RoleAnimator* animator = _roleCom->mAnimator.Get();
        animator->ResetTrigger(Const::AnimtionParametersName::Idle);
        animator->SetTrigger(currentAniName);
    }
}

// A neutral soldier that has no manager yet loads its kit directly; a crowd soldier uses the
// manager's cache. The kit is returned as a copy, so it stays usable when the cache grows or is
// cleared.
SoldierKit RoleUnit::Kit() const {
    if (RoleBornManager* manager = _bornManager.Get()) return manager->Kit(_currentNumber);
    return RoleBornManager::LoadKit(_currentNumber);
}

// Needs the model in place, because the gun hangs on its GunPoint and fires from its FirePoint.
// Only in state Running does the gun start at once, going on with the time its predecessor had
// left, so that a merge does not reset the firing rhythm.
void RoleUnit::SpawnGun(const std::shared_ptr<engine::Prefab>& gunTemplate, float remaining) {
    RoleCom* model = _roleCom.Get();
    if (!model || !model->GunPoint) return;

    if (engine::GameObject* gun = SpawnAt(gunTemplate, model->GunPoint.Get())) {
        _weaponUnit = gun->GetComponent<WeaponUnit>();
        if (!_weaponUnit) engine::Log::Error("RoleUnit: the gun \"{}\" has no WeaponUnit", gun->name());
    }
    WeaponUnit* weapon = _weaponUnit.Get();
    if (!weapon) return;
    weapon->FirePosition = model->FirePoint;
    SetWeaponDamage();
    if (_roleState == RoleState::Running) weapon->StartShoot(remaining);
}

// Changes the gun on the model that is already there. Unlike SpawnGun it starts no shooting;
// DoRuning does that itself after calling this.
void RoleUnit::DoChangeGun() {
    if (WeaponUnit* gun = _weaponUnit.Get()) Crowd::Despawn(gun->gameObject());
    _weaponUnit = nullptr;
    RoleCom* model = _roleCom.Get();
    if (!model || !model->GunPoint) return;
    if (engine::GameObject* gun = SpawnAt(Kit().Gun, model->GunPoint.Get()))
        _weaponUnit = gun->GetComponent<WeaponUnit>();
    if (WeaponUnit* weapon = _weaponUnit.Get()) {
        weapon->FirePosition = model->FirePoint;
        SetWeaponDamage();
    }
}

void RoleUnit::SetWeaponDamage() {
    // With GetDamage() at 0 the damage equals the soldier's number; at 3, a soldier of number 4
    // deals 4 * 5 / 2 = 10. It is worked out when the gun is fitted, so a changed damage value
    // reaches a gun only at its next fitting.
    if (WeaponUnit* gun = _weaponUnit.Get()) gun->mDamage = _currentNumber * (CommonFunction::GetDamage() + 2) / 2;
}

void RoleUnit::SetNumber() {
    RoleCom* model = _roleCom.Get();
    if (!model) return;
    const std::string text = std::to_string(_currentNumber);
    if (engine::TextMesh* back = model->TxtBack_Number.Get()) back->SetText(text);
    if (engine::TextMesh* front = model->TxtFront_Number.Get()) front->SetText(text);
}

// The two labels exclude each other: true shows the one on the back and hides the front one, false
// does the reverse.
void RoleUnit::SetTexNunberActive(bool state) {
    RoleCom* model = _roleCom.Get();
    if (!model) return;
    if (engine::GameObject* back = model->TxtBackTrn.Get()) back->SetActive(state);
    if (engine::GameObject* front = model->TxtFrontTrn.Get()) front->SetActive(!state);
}

// Reaches the soldier and its direct children, not anything deeper. OnTriggerEnter tells a neutral
// by its tag, so a collected soldier must be retagged here or it would still count as one.
void RoleUnit::DoChangeLayerAndTag(std::string_view layer, std::string_view tag) {
    const int index = engine::World::Current().LayerIndex(layer);
    gameObject()->SetLayer(index);
    gameObject()->SetTag(tag);
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetLayer(index);
        child->gameObject()->SetTag(tag);
    }
}

// Expects the slot to be set already, since UpdatePosx slides the soldier to _realityX.
void RoleUnit::DoActivation() {
    if (_roleState != RoleState::Running) ChangeState(RoleState::Running);
    SetTexNunberActive(true);
    UpdatePosx();
    DOLocalRotate();
}

void RoleUnit::UpdatePosx() {
    // A soldier merging away keeps sliding into its keeper; the row no longer places it.
    if (_roleState == RoleState::Die) return;
    // The earlier slide is stopped first; two running at once would pull the soldier towards
    // different slots.
    if (tween.IsPlaying()) tween.Kill();
    tween = engine::tween::LocalMove(transform(), {_realityX, Const::RoleOffsetY, 0}, 0.1f);
}

void RoleUnit::DOLocalRotate() {
    engine::tween::LocalRotate(transform(), engine::math::Identity(), Const::TimeConfig::DoRotateAnimTime);
}

// Die is set without ChangeState, which would call PlayDie and start the delayed recycling. The
// state also makes UpdatePosx and the manager's merge rule pass this soldier over while it slides
// to its keeper at x.
void RoleUnit::DoMerged(float x) {
    _roleState = RoleState::Die;
    if (tween.IsPlaying()) tween.Kill();
    engine::tween::LocalMoveX(transform(), x, 0.1f).OnComplete([this] { OnMergedAway(); });
}

// Leaves the crowd first and returns to the pool afterwards, so the manager still handles a
// soldier in use. This removal is what starts the next merge check of a chain.
void RoleUnit::OnMergedAway() {
    Crowd::RemoveSoldier(this);
    Crowd::Despawn(gameObject());
}

// The number doubles at once, 4 becoming 8, so merge checks during the animation already compare
// the new value. Model and labels follow in DoMergeAnim.
void RoleUnit::Domerge() {
    _currentNumber <<= 1;
    StartRoutine(DoMergeAnim());
}

engine::Routine RoleUnit::DoMergeAnim() {
    co_await engine::WaitForSeconds{Const::TimeConfig::DoMergeAnimTime};
    // The kit is chosen from the number as it stands after the wait, so a change made in the
    // meantime is included.
    DoChangeModle();
    SetNumber();
    PlayMergeEffect();
}

// Asking for the current state does nothing, so an animation or a gun is not started twice. The
// new state is stored before its action runs, so the action already sees it.
void RoleUnit::ChangeState(RoleState s) {
    if (s == _roleState) return;
    _roleState = s;
    switch (s) {
        case RoleState::Idle: PlayIdle(); break;
        case RoleState::Running: DoRuning(); break;
        case RoleState::IdleFire: PlayIdleFire(); break;
        case RoleState::Die: PlayDie(false); break;
        case RoleState::Celebrate: DoCelebrate(); break;
        case RoleState::None: break;
    }
}

// The gun must be there before PlayRun, because the run animation's name comes from it.
void RoleUnit::DoRuning() {
    if (!_weaponUnit) DoChangeGun();
    PlayRun();
    if (WeaponUnit* gun = _weaponUnit.Get()) gun->StartShoot(0.12f);
}

void RoleUnit::DoCelebrate() {
    PlayVictoryEffect();
    PlayWin();
}

void RoleUnit::OnGameStart() {
    if (_roleState != RoleState::Running) ChangeState(RoleState::Running);
}

void RoleUnit::OnGameEnd() {
    if (WeaponUnit* gun = _weaponUnit.Get()) gun->StopShoot();
    ChangeState(RoleState::Celebrate);
    LookAtWinTarget();
}

// The slide to the row slot is stopped so that it does not work against the walk, which aims at a
// world position. PlayIdle at the end changes only the animation: the state remains Running until
// OnIdleFire.
void RoleUnit::OnRoadFinish(engine::Transform* target) {
    if (WeaponUnit* gun = _weaponUnit.Get()) gun->StopShoot();
    if (!target) return;
    if (tween.IsPlaying()) tween.Kill();
    engine::tween::Move(transform(), target->position(), 2).SetEase(engine::Ease::Linear).OnComplete([this] { PlayIdle(); });
}

// Target and gun are handled even if the soldier is already in IdleFire, so a repeated call picks
// a target again.
void RoleUnit::OnIdleFire() {
    if (_roleState != RoleState::IdleFire) ChangeState(RoleState::IdleFire);
    GetZombieTarget();
    if (WeaponUnit* gun = _weaponUnit.Get()) {
        gun->ShootSpeed();
        gun->BeginShoot();
    }
}

void RoleUnit::GetZombieTarget() {
    const CrowdHost* host = CrowdHost::Current();
    _zombieTarget = host ? host->GetZombie() : nullptr;
    // A non-null _zombieTarget implies that there is a host, so the host can be used here without
    // another check. Without a target the transform is cleared too, and LookAtZombie then leaves
    // the soldier's direction alone.
    zombieTargetTran = _zombieTarget ? host->ZombieTransform(_zombieTarget) : nullptr;
}

// Only soldiers aiming at this zombie choose a new one; the others keep their target.
void RoleUnit::OnChangeZombie(Zombie* zombie) {
    if (_zombieTarget == zombie) GetZombieTarget();
}

void RoleUnit::LateUpdate() {
    if (_roleState == RoleState::IdleFire) LookAtZombie();
}

void RoleUnit::LookAtZombie() {
    if (engine::Transform* target = zombieTargetTran.Get()) LookAtLevel(target->position());
}

void RoleUnit::LookAtWinTarget() {
    const CrowdHost* host = CrowdHost::Current();
    if (engine::Transform* target = host ? host->IdleLookTarget() : nullptr) LookAtLevel(target->position());
}

void RoleUnit::LookAtLevel(const engine::Vector3& point) {
    // Soldiers turn about the vertical only, so a zombie close by does not tip them over.
    const engine::Vector3 here = transform()->position();
    // Straight above or below the point, or on it, there is no horizontal direction to turn to, so
    // the soldier keeps the one it has.
    if (std::abs(point.x - here.x) < 1e-4f && std::abs(point.z - here.z) < 1e-4f) return;
    transform()->LookAt({point.x, here.y, point.z});
}

// What a touch does depends on the state. Obstacles, neutrals and money count only while running,
// enemies only during the fire fight; in the other states, such as a neutral waiting or a soldier
// dying, touches are ignored.
void RoleUnit::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* touched = other->gameObject();
    if (_roleState == RoleState::Running) {
        if (touched->CompareTag("Obstacle") || touched->CompareTag("Cube")) PlayImpact();
        else if (touched->CompareTag("Neutral")) {
            if (RoleUnit* neutral = touched->GetComponent<RoleUnit>()) CollectNeutral(neutral);
        } else if (touched->CompareTag("Money")) CollectMoney(touched);
    } else if (_roleState == RoleState::IdleFire && touched->CompareTag("Enemy")) {
        TurnToZombie(touched);
    }
}

void RoleUnit::CollectNeutral(RoleUnit* neutral) {
    RoleBornManager* manager = _bornManager.Get();
    // A soldier that was not handed a manager looks for the one in the scene.
    if (!manager) manager = engine::FindObjectOfType<RoleBornManager>();
    if (manager) manager->CollectSoldier(neutral, this);
}

void RoleUnit::CollectMoney(engine::GameObject* money) {
    PlayerData& player = PlayerData::Instance();
    // A coin is worth the current scene level, so on level 7 it pays 7.
    player.ChangeCoin(player.SceneLevel.GetValue(), false);
    money->SetActive(false);
    // The coin flight the screens show for it only shows the pay already made.
    MessageCenter::SendMessage(MessageID::COIN_PICKED, transform());
}

// Die is set first, so further touches are ignored. The position is handed to the host while the
// soldier still stands there, and PlayDie(true) comes last because it gives the object back at
// once.
void RoleUnit::TurnToZombie(engine::GameObject* zombie) {
    _roleState = RoleState::Die;
    if (CrowdHost* host = CrowdHost::Current()) host->GeneratorZombie(transform()->position(), zombie);
    Crowd::RemoveSoldier(this);
    PlayDie(true);
}

// The soldier is detached from the crowd's anchor before the ragdoll takes over. The state check
// lets a second call push the ragdoll again without starting a second recycling or removal.
// PlayDie(false) leaves the body lying until Recycle runs.
void RoleUnit::PlayImpact() {
    transform()->SetParent(nullptr, true);
    if (RoleCom* model = _roleCom.Get())
        if (RogdollUnit* ragdoll = model->rogdollUnit.Get()) ragdoll->BeBoom();
    if (_roleState != RoleState::Die) {
        _roleState = RoleState::Die;
        PlayDie(false);
        Crowd::RemoveSoldier(this);
    }
}

// Follows the same steps as PlayImpact, but the ragdoll is pushed in direction `dir`, which
// CheckDrop picks by the road edge the soldier crossed.
void RoleUnit::PlayDrop(const engine::Vector3& dir) {
    transform()->SetParent(nullptr, true);
    if (RoleCom* model = _roleCom.Get())
        if (RogdollUnit* ragdoll = model->rogdollUnit.Get())
            if (HumanoidObj* humanoid = ragdoll->HumanoidObj.Get()) humanoid->CollisionHandler(dir);
    if (_roleState != RoleState::Die) {
        _roleState = RoleState::Die;
        PlayDie(false);
        Crowd::RemoveSoldier(this);
    }
}

void RoleUnit::PlayDie(bool immediately) {
    if (WeaponUnit* gun = _weaponUnit.Get()) gun->StopShoot();
    if (immediately) Crowd::Despawn(gameObject());
    else StartRoutine(Recycle());
}

engine::Routine RoleUnit::Recycle() {
    co_await engine::WaitForSeconds{Const::TimeConfig::RoleDieRecycleTime};
    Crowd::Despawn(gameObject());
}

// The previous trigger is reset so that it cannot fire later on top of the new one. The name is
// remembered even without an animator, and DoChangeModle plays it on the next model.
void RoleUnit::SetAnimation(std::string_view name) {
    RoleAnimator* animator = _roleCom ? _roleCom->mAnimator.Get() : nullptr;
    if (animator && !currentAniName.empty()) animator->ResetTrigger(currentAniName);
    currentAniName = std::string(name);
    if (animator) animator->SetTrigger(currentAniName);
}

void RoleUnit::PlayIdle() { SetAnimation(Const::AnimtionParametersName::Idle); }
void RoleUnit::PlayWin() { SetAnimation(Const::AnimtionParametersName::Win); }

// The gun decides how its bearer runs, as it does for the firing pose in PlayIdleFire.
void RoleUnit::PlayRun() {
    WeaponUnit* gun = _weaponUnit.Get();
    SetAnimation(gun ? gun->mRunAniParameterName : std::string());
}

void RoleUnit::PlayIdleFire() {
    WeaponUnit* gun = _weaponUnit.Get();
    SetAnimation(gun ? gun->mIdleFireAniParameterName : std::string());
}

void RoleUnit::PlayVictoryEffect() {
    if (engine::Transform* effect = mVictoryEffect.Get()) effect->gameObject()->SetActive(true);
}

void RoleUnit::PlayMergeEffect() {
    const CrowdSceneData data = Crowd::GameData();
    if (!data.MergeEffect) return;
    engine::GameObject* effect = Crowd::Spawn(data.MergeEffect, data.EffectParent.Get());
    if (!effect) return;
    // `pos` is an offset added to the soldier's world position, and the effect hangs on the
    // effects' own parent, so it stays where the merge took place while the soldier moves on.
    effect->transform()->SetPosition(transform()->position() + pos);
    effect->SetActive(true);
}

// Unlike Domerge, this sets the given number and swaps the model at once, without the merge
// animation's wait or effect.
void RoleUnit::ChangeNumber(int number) {
    _currentNumber = number;
    DoChangeModle();
    SetNumber();
}

void RoleUnit::ForceUpNumber(int number) { ChangeNumber(number); }

// The value is added to the slot: a soldier at 0.4 given 0.5 slides to 0.9.
void RoleUnit::SetOffsetX(float value) {
    _realityX += value;
    UpdatePosx();
}

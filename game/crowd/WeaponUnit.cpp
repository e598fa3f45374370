/*
 * Fires bullets on a timer. Both StartShoot overloads read the interval from the player data and
 * then reach BeginShoot, directly or through a delayed routine. BeginShoot back-dates the last
 * shot by one interval, so the next Update finds a shot due; Update re-stamps the time and calls
 * DoShoot, which places, loads and launches one bullet.
 */
#include "game/crowd/WeaponUnit.h"

#include "game/crowd/BulletUnitBase.h"
#include "game/crowd/Crowd.h"
#include "game/persistence/PlayerData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>

void WeaponUnit::Reflect(engine::TypeBuilder<WeaponUnit>& type) {
    type.Field("mID", &WeaponUnit::mID)
        .Field("mDamage", &WeaponUnit::mDamage)
        .Field("mSound", &WeaponUnit::mSound)
        .Field("mIdleFireAniParameterName", &WeaponUnit::mIdleFireAniParameterName)
        .Field("mRunAniParameterName", &WeaponUnit::mRunAniParameterName)
        .Field("FirePosition", &WeaponUnit::FirePosition)
        .Field("bulletobj", &WeaponUnit::bulletobj)
        .Field("_shootSpeed", &WeaponUnit::_shootSpeed);
}

// Enabling the gun clears the flag, so it needs a new start call before it fires again.
void WeaponUnit::OnEnable() { _beginShoot = false; }

void WeaponUnit::Update() {
    if (!_beginShoot || engine::Time::time - _time < _shootSpeed) return;
    // One shot per frame at most: a long frame does not make up the shots it skipped.
    _time = engine::Time::time;
    DoShoot();
}

void WeaponUnit::ShootSpeed() { _shootSpeed = PlayerData::Instance().ShootSpeed.GetValue(); }

void WeaponUnit::StartShoot() {
    ShootSpeed();
    BeginShoot();
}

void WeaponUnit::StartShoot(float time) {
    ShootSpeed();
    StartRoutine(SetDelayTime(time));
}

engine::Routine WeaponUnit::SetDelayTime(float time) {
    co_await engine::WaitForSeconds{time};
    BeginShoot();
}

void WeaponUnit::BeginShoot() {
    _beginShoot = true;
    _time = engine::Time::time - _shootSpeed;
}

// With an interval of 0.5 s and the last shot 0.2 s ago this gives 0.3; an overdue shot gives 0
// and not a negative wait.
float WeaponUnit::GetNextTime() const { return std::max(0.0f, _shootSpeed - (engine::Time::time - _time)); }

void WeaponUnit::DoShoot() {
    engine::Transform* fire = FirePosition.Get();
    if (!fire || !bulletobj) return;
    engine::GameObject* bullet = Crowd::Spawn(bulletobj, Crowd::GameData().BulletParent.Get());
    if (!bullet) return;
    bullet->transform()->SetPosition(fire->position());
    bullet->transform()->SetRotation(fire->rotation());
    BulletUnitBase* unit = bullet->GetComponent<BulletUnitBase>();
    if (unit) unit->mDamage = mDamage;
    // Pose and damage are set before this call, and StartMove follows it, so the bullet starts
    // from the muzzle with its final values.
    bullet->SetActive(true);
    if (unit) unit->StartMove();
}

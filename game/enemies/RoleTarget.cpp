/*
 * Runs a breakable block with a soldier inside. SetNumber gives it hit points and spawns the
 * soldier from the pool; OnDamage then lowers the number, shrinks the fragments and, at 0, calls
 * DoFracture. That frees the soldier, pays the coins, lets the fragments fall and starts the
 * routine that finally hides the block. While enabled, the block also listens to EnemyHost, to
 * rebuild its soldier or change the gun. The isFracture flag separates the two phases: once set,
 * damage and rebuilds are ignored.
 */
#include "game/enemies/RoleTarget.h"

#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/core/CommonFunction.h"
#include "game/core/GamePools.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/EnemyHost.h"
#include "game/persistence/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

void RoleTarget::Reflect(engine::TypeBuilder<RoleTarget>& type) {
    type.Field("TextMesh", &RoleTarget::TextMesh)
        .Field("PlayerPoint", &RoleTarget::PlayerPoint)
        .Field("rigidbodys", &RoleTarget::rigidbodys);
}

RoleUnit* RoleTarget::Role() const { return roleUnit.Get(); }

void RoleTarget::Awake() {
    isFracture = false;
    mMeshCollider = GetComponent<engine::BoxCollider>();
    SetNumberTxt();
}

void RoleTarget::OnEnable() {
    if (EnemyHost* host = EnemyHost::Current()) {
        // Removing before adding keeps a single subscription even if this handler was already
        // registered; a double one would rebuild the soldier twice per event.
        host->CrowdRebuilt().Remove(this, &RoleTarget::ChangePlayer);
        host->CrowdRebuilt().Add(this, &RoleTarget::ChangePlayer);
        host->GunsChanged().Remove(this, &RoleTarget::ChangeGun);
        host->GunsChanged().Add(this, &RoleTarget::ChangeGun);
    }
}

void RoleTarget::OnDisable() {
    if (EnemyHost* host = EnemyHost::Current()) {
        host->CrowdRebuilt().Remove(this, &RoleTarget::ChangePlayer);
        host->GunsChanged().Remove(this, &RoleTarget::ChangeGun);
    }
}

void RoleTarget::SetNumber(int levelID, int number) {
    // Two different numbers are in play: the argument is the block's hit points, while RoleNumber,
    // looked up by level, is what the soldier is created with. The starting hit points are kept as
    // the base for FragmentScale.
    _number = soureceNumber = number;
    RoleNumber = ScriptConfigManager::Instance().TargetRoleDataConfig.GetDataByLevelID(levelID);
    CreatePlayer(RoleNumber);
    SetNumberTxt();
}

void RoleTarget::SetNumberTxt() {
    if (engine::TextMesh* label = TextMesh.Get()) label->SetText(CommonFunction::NumberCommonSolution(_number));
}

void RoleTarget::CreatePlayer(int number) {
    GamePools* pools = GamePools::Instance();
    // The old soldier goes back to the pool, or is destroyed when there is no pool manager.
    if (engine::GameObject* old = _playerObj.Get()) {
        if (pools) pools->Despawn(old);
        else engine::Destroy(old);
    }
    // Cleared before anything can fail, so each early return below leaves Role() null instead of
    // pointing at the soldier just given back.
    _playerObj = nullptr;
    roleUnit = nullptr;
    const std::string path = fmt::format(fmt::runtime(Const::Path::SkinModelShow), "Player");
    std::shared_ptr<engine::Prefab> soldier = engine::Resources::Load<engine::Prefab>(path);
    if (!soldier || !pools) {
        engine::Log::Error("RoleTarget: no soldier template at \"{}\"; \"{}\" stands empty", path, name());
        return;
    }
    // Without a PlayerPoint the soldier stands under the block's own transform.
    engine::GameObject* object = pools->Spawn(soldier, PlayerPoint.Get() ? PlayerPoint.Get() : transform());
    if (!object) return;
    RoleUnit* role = object->GetComponent<RoleUnit>();
    if (!role) {
        engine::Log::Error("RoleTarget: the soldier template \"{}\" has no RoleUnit", path);
        pools->Despawn(object);
        return;
    }
    object->SetActive(true);
    object->transform()->SetLocalPosition({0, 0.5f, 0});
    object->transform()->SetLocalRotation(engine::math::Identity());
    _playerObj = object;
    roleUnit = role;
    role->Init(number);
    role->SetTexNunberActive(false);
    role->DoChangeLayerAndTag("Neutral", "Neutral");
}

void RoleTarget::ChangePlayer() {
    // After shattering, the soldier is out in the world and may be in use, so it must not be
    // replaced.
    if (!isFracture) CreatePlayer(RoleNumber);
}

void RoleTarget::ChangeGun() {
    if (RoleUnit* role = roleUnit.Get()) role->DoChangeGun();
}

float RoleTarget::FragmentScale(int number, int source) {
    // A source of 0 counts as nothing left, which avoids a division by zero.
    const float left = source > 0 ? static_cast<float>(number) / static_cast<float>(source) : 0.0f;
    // Half of the lost share is taken off the size, then clamped. With 90 of 100 left the scale is
    // 0.95; a full block gets 0.98, and from 80 of 100 downwards it stays at 0.9.
    return std::clamp(1.0f - (1.0f - left) * 0.5f, 0.9f, 0.98f);
}

void RoleTarget::OnDamage(int damage) {
    if (isFracture) return;
    // Clamping at 0 makes the equality test below reliable: 3 points minus 5 damage gives 0, not
    // -2.
    _number = std::max(0, _number - damage);
    const float scale = FragmentScale(_number, soureceNumber);
    for (const engine::Ref<engine::Rigidbody>& fragment : rigidbodys)
        if (engine::Rigidbody* body = fragment.Get()) body->transform()->SetLocalScale({scale, scale, scale});
    SetNumberTxt();
    if (_number == 0) DoFracture();
}

// Covers a block whose number is 0 without a hit, such as one given 0 by SetNumber, which does not
// shatter it by itself.
void RoleTarget::ChangeState() {
    if (_number == 0 && !isFracture) DoFracture();
}

void RoleTarget::DoFracture() {
    // Set first, so that damage arriving from here on is ignored and the coins are paid once.
    isFracture = true;
    engine::GameObject* soldier = _playerObj.Get();
    // Detached with its world pose kept, so the soldier neither jumps nor disappears when Fracture
    // deactivates the block.
    if (soldier) soldier->transform()->SetParent(nullptr, true);
    if (engine::TextMesh* label = TextMesh.Get()) label->gameObject()->SetActive(false);
    if (engine::BoxCollider* collider = mMeshCollider.Get()) collider->SetEnabled(false);
    PlayerData& player = PlayerData::Instance();
    player.ChangeCoin(player.SceneLevel.GetValue(), false);
    for (const engine::Ref<engine::Rigidbody>& fragment : rigidbodys) {
        if (engine::Rigidbody* body = fragment.Get()) {
            // Kinematic bodies ignore gravity, so the fragments are released first, then start
            // from rest and are woken in case they were asleep.
            body->isKinematic = false;
            body->useGravity = true;
            body->SetVelocity({0, 0, 0});
            body->WakeUp();
        }
    }
    if (soldier) engine::tween::MoveY(soldier->transform(), 0.5f, 0.3f).SetEase(engine::Ease::Linear);
    StartRoutine(Fracture());
}

engine::Routine RoleTarget::Fracture() {
    // The fragments lie for 1.1 s and shrink to nothing by 1.6 s; the block is hidden at 2.5 s,
    // well after the last tween has ended.
    for (const engine::Ref<engine::Rigidbody>& fragment : rigidbodys)
        if (engine::Rigidbody* body = fragment.Get()) engine::tween::Scale(body->transform(), 0.0f, 0.5f).SetDelay(1.1f);
    co_await engine::WaitForSeconds{2.5f};
    gameObject()->SetActive(false);
}

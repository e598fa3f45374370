/*
 * Sits between the crowd, the zombies and the skills, which reach the level through the hosts it
 * registers in Awake, and passes their requests on to the managers. Two values steer it:
 * `isRoadFinish` splits the road run from the finish fight, and `_status` leaves None once, so a
 * level is settled a single time. Control runs from InitScene through the preparation and
 * OnStartGame to RoadFinish. After that each physics tick tests for victory, while defeat is
 * tested whenever a soldier leaves. Either result starts a routine that opens the settlement view
 * after a delay.
 */
#include "game/level/LevelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/resources/TypeRegistry.h"
#include "game/config/Const.h"
#include "game/core/GamePools.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "engine/core/GameObject.h"
#include "game/crowd/RoleBornManager.h"
#include "game/audio/VibratorTool.h"
#include "game/crowd/RoleUnit.h"
#include "game/enemies/CubeUnit.h"
#include "game/enemies/EnemyRoleManager.h"
#include "game/enemies/HPManager.h"
#include "game/enemies/RoleTarget.h"
#include "game/enemies/Zombie.h"
#include "game/level/CameraFollow.h"
#include "game/level/ForwardMovement.h"
#include "game/level/GameData.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelManager.h"
#include "game/level/MoveControl.h"
#include "game/level/MoveInput.h"
#include "game/persistence/PlayerData.h"
#include "game/skills/SkillManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>

void LevelController::Reflect(engine::TypeBuilder<LevelController>& type) {
    type.Field("mGameData", &LevelController::mGameData)
        .Field("mCameraFollow", &LevelController::mCameraFollow)
        .Field("mMoveInput", &LevelController::mMoveInput)
        .Field("mMoveControl", &LevelController::mMoveControl)
        .Field("mForwardMovement", &LevelController::mForwardMovement)
        .Field("mRoleBornManager", &LevelController::mRoleBornManager)
        .Field("mShopCameraPoint", &LevelController::mShopCameraPoint)
        .Field("mOriginalCameraPoint", &LevelController::mOriginalCameraPoint)
        .Field("mFinishCameraPoint", &LevelController::mFinishCameraPoint)
        .Field("mFinishFieldOfView", &LevelController::mFinishFieldOfView)
        .Field("mLeftBoundary", &LevelController::mLeftBoundary)
        .Field("mRightBoundary", &LevelController::mRightBoundary)
        .Field("_width", &LevelController::_width);
}

void LevelController::Awake() {
    _instance = this;
    // The crowd, the zombies and the skills call back into the level through these three hosts;
    // OnDestroy withdraws each of them again.
    CrowdHost::Set(this);
    EnemyHost::Set(this);
    SkillManager::Instance().SetHost(this);
}

engine::Transform* LevelController::SkillParent() const {
    RoleBornManager* crowd = mRoleBornManager.Get();
    if (!crowd) return nullptr;
    return isRoadFinish ? crowd->transform() : crowd->CharParent.Get();
}

int LevelController::RoleNumber() const {
    RoleBornManager* crowd = mRoleBornManager.Get();
    return crowd ? crowd->GetRoleCount() : 0;
}

void LevelController::InitScene() {
    isRoadFinish = false;
    // Taken before the rig moves: RoadProgress measures the whole length from this point to the
    // finish target. Without a rig the last stored value stays.
    if (const ForwardMovement* forward = mForwardMovement.Get())
        if (const engine::Transform* rig = forward->mTarget()) _roadStart = rig->position();
    RoleBornManager* crowd = mRoleBornManager.Get();
    if (crowd) crowd->LoadSoldierRes();
    if (MoveInput* input = mMoveInput.Get()) input->OnInit();
    if (crowd) crowd->InitSoldier();
}

namespace {
// Gates sinking, the camera and the odd effect.
constexpr int kSpareTweens = 64;
}  // namespace

void LevelController::PrepareLevel() {
    // Cleared at once, so IsPrepared() is false from this call until the routine reaches its end,
    // some frames later.
    _prepared = false;
    StartRoutine(Prepare());
}

void LevelController::PrepareToPlay() {
    // Must be set before the routine starts. Prepare reads and clears it in its last stage, so a
    // later plain PrepareLevel makes no infected zombies.
    _infectedToo = true;
    PrepareLevel();
}

// Runs as a coroutine: it counts what the level holds, then makes pools, popups, reserved capacity
// and the coin overlay, pausing for a frame between stages so that no single frame bears the whole
// cost.
engine::Routine LevelController::Prepare() {
    _preparationStep = "pools";
    RoleBornManager* crowd = mRoleBornManager.Get();
    // Totals that size everything below. A crowd of two soldiers numbered 1 and 3, plus one target
    // holding number 5 and 12 rigid bodies, gives soldiers 3, numbers 1 + 3 + 5 = 9 and fragments
    // 12.
    int soldiers = 0, numbers = 0, fragments = 0;
    if (crowd)
        for (const engine::Ref<RoleUnit>& soldier : crowd->Soldiers())
            if (const RoleUnit* role = soldier.Get()) ++soldiers, numbers += role->mNumber();
    // Switched-off targets are left out of this count, whereas FreedSoldiers asks for them as
    // well.
    if (const LevelGenerator* generator = LevelGenerator::Instance())
        if (engine::Transform* road = generator->mParentTran.Get())
            for (const RoleTarget* target : road->gameObject()->GetComponentsInChildren<RoleTarget>(false)) {
                ++soldiers;
                // A negative number counts as zero, so that one such target can't shrink the total
                // the pools are sized by.
                numbers += std::max(target->RoleNumber, 0);
                fragments += static_cast<int>(target->rigidbodys.size());
            }
    int bullets = 0;
    if (crowd) {
        co_await crowd->PrepareLevelOverFrames(soldiers, numbers, kObjectsPerFrame);
        bullets = crowd->BulletsInFlight();
    }
    co_await engine::NextFrame{};
    _preparationStep = "damage popups";
    if (HPManager* popups = HPManager::Instance()) popups->PrepareItems(HPManager::MAX_SHOWN);
    // Tweens at once at most: every fragment shrinking, the freed soldiers dropping, each popup
    // rising, scaling and fading, each soldier moving, turning and merging.
    if (engine::TweenManager::HasCurrent())
        engine::TweenManager::Current().Reserve(
            static_cast<std::size_t>(fragments + soldiers * 4 + HPManager::MAX_SHOWN * 3 + kSpareTweens));
    // The built level's colliders, twice over for what play switches on (soldier models,
    // fragments falling apart), and every bullet in flight; pairs for each of them touching a few.
    if (engine::PhysicsWorld::HasCurrent()) {
        engine::PhysicsWorld& world = engine::PhysicsWorld::Current();
        // With 300 colliders, 120 bodies and 50 bullets this asks for 300 * 2 + 50 = 650
        // colliders, 120 * 2 + 50 = 290 bodies and 650 * 4 = 2600 pairs.
        const auto colliders = static_cast<std::size_t>(world.colliderCount() * 2 + bullets);
        const auto bodies = static_cast<std::size_t>(world.bodyCount() * 2 + bullets);
        world.Reserve(colliders, bodies, colliders * 4);
    }
    // Every effect of the level, switched on or not (a soldier's victory confetti waits
    // switched off): the first play of each then allocates nothing.
    const std::vector<engine::ParticleSystem*> effects = engine::FindObjectsOfType<engine::ParticleSystem>(true);
    engine::ParticleSystem::ReserveActive(effects.size());
    for (engine::ParticleSystem* effect : effects) effect->ReserveParticles();
    // Made now rather than at the first gate the crowd runs through.
    static_cast<void>(VibratorTool::Instance());
    co_await engine::NextFrame{};
    _preparationStep = "coin flights";
    // The coin-flight overlay, loaded now rather than at the first coin the crowd picks up.
    UIManager::Instance().PreloadGameUI("FlyCoinUI");
    // The zombies that infected soldiers turn into come after the pools' top-up, as they did
    // when the fight made them.
    if (_infectedToo) {
        // Cleared before the zombies are made, so one request is spent on one run.
        _infectedToo = false;
        // `soldiers` covers the crowd and those still held in targets, since each of them may come
        // to be infected during play.
        if (EnemyRoleManager* zombies = EnemyRoleManager::Instance()) zombies->PrepareInfected(soldiers);
    }
    _preparationStep = {};
    // Set last, because IsPrepared() vouches for all the stages above; the step name is emptied
    // just before it.
    _prepared = true;
}

void LevelController::OnStartGame() {
    // The coins owned now become the zero of LevelCoins, so they are read before anything below
    // sets the level in motion.
    _startCoins = PlayerData::Instance().Gold.GetValue();
    if (CameraFollow* camera = mCameraFollow.Get()) camera->SetFollow(true);
    if (MoveInput* input = mMoveInput.Get()) input->SetLevelStart(true);
    if (MoveControl* control = mMoveControl.Get()) control->OnStart();
    if (ForwardMovement* forward = mForwardMovement.Get()) forward->SetMove(true);
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->OnStartGame();
}

// Compares straight-line distances to the finish, not the path run. With 200 units between start
// and finish and 50 left, the result is 1 - 50 / 200 = 0.75. A rig farther from the finish than
// its start would give a negative value, which the clamp turns into 0.
float LevelController::RoadProgress() const {
    if (isRoadFinish) return 1;
    const ForwardMovement* forward = mForwardMovement.Get();
    const engine::Transform* rig = forward ? forward->mTarget() : nullptr;
    const LevelGenerator* generator = LevelGenerator::Instance();
    const engine::Transform* finish = generator ? generator->FinishTarget.Get() : nullptr;
    if (!rig || !finish) return 0;
    const float length = glm::length(finish->position() - _roadStart);
    // A start and finish at the same point would otherwise divide by zero.
    if (length <= 0) return 0;
    return std::clamp(1 - glm::length(finish->position() - rig->position()) / length, 0.0f, 1.0f);
}

// Starting with 120 coins and now owning 150 gives 30; spending down to 100 would give -20, which
// is shown as 0.
int LevelController::LevelCoins() const { return std::max(PlayerData::Instance().Gold.GetValue() - _startCoins, 0); }

// Works the number out from the state of the targets instead of keeping a tally, so each call
// searches the whole road.
int LevelController::FreedSoldiers() const {
    const LevelGenerator* generator = LevelGenerator::Instance();
    const engine::Transform* road = generator ? generator->mParentTran.Get() : nullptr;
    if (!road) return 0;
    int freed = 0;
    // Broken blocks turn themselves off: inactive ones count too.
    for (const RoleTarget* target : road->gameObject()->GetComponentsInChildren<RoleTarget>(true))
        if (target->IsFracture()) ++freed;
    return freed;
}

void LevelController::StopSteering() {
    if (MoveInput* input = mMoveInput.Get()) input->OnStop();
    if (MoveControl* control = mMoveControl.Get()) control->OnStop();
}

void LevelController::RoadFinish() {
    // Raised first: SkillParent, RemoveSoldier, RoadProgress and FixedUpdate take their fight
    // branch from here on, also for whatever the message and the crowd's own RoadFinish set off.
    // This method has no latch; FinishPoint's own one keeps its contacts to a single call.
    isRoadFinish = true;
    // The HUD's level title and bar make room for the fight at the top of the screen.
    MessageCenter::SendMessage(MessageID::LEVEL_ROAD_FINISH);
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->RoadFinish();
    StopSteering();
    if (ForwardMovement* forward = mForwardMovement.Get()) forward->SetMove(false);
    if (CameraFollow* camera = mCameraFollow.Get()) {
        // Following ends before the tween starts, or the camera's LateUpdate would keep pulling it
        // back to the trailing position.
        camera->SetFollow(false);
        // The fight needs the crowd and every zombie in view, which the trailing view is not.
        if (engine::Transform* frame = mFinishCameraPoint.Get()) camera->DoCameraFrame(frame, mFinishFieldOfView);
        else camera->DoCameraMoveY();
    }
}

// The order matters: the soldier leaves the crowd first, so that the new target is picked among
// those who remain and the defeat check judges the crowd without it. Zombies are retargeted during
// the finish fight only.
void LevelController::RemoveSoldier(RoleUnit* roleBase) {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->RemoveSoldiers(roleBase);
    if (isRoadFinish) ChangeTarget(roleBase);
    CheckGameFail();
}

// An empty zombie count means victory only in the finish fight; on the road it says nothing. A
// level with no zombie manager counts as 0 left.
void LevelController::CheckGameWin() {
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    const int left = zombies ? zombies->GetEnemyRoleCount() : 0;
    if (isRoadFinish && left <= 0 && _status == Status::None) {
        // Written before the handler runs, so nothing the handler sets off can settle the level
        // twice; CheckGameFail and GameOver keep the same order.
        _status = Status::Victory;
        OnGameVictory();
    }
}

void LevelController::CheckGameFail() {
    RoleBornManager* crowd = mRoleBornManager.Get();
    if (crowd && crowd->CheckGameFail() && _status == Status::None) {
        _status = Status::Fail;
        OnGameFail();
    }
}

void LevelController::ChangeZombie(Zombie* enemyRole) {
    RoleBornManager* crowd = mRoleBornManager.Get();
    // Once the crowd counts as lost, nobody is asked to pick another zombie.
    if (crowd && !crowd->CheckGameFail()) crowd->EventOnChangeZombie.Invoke(enemyRole);
}

Zombie* LevelController::GetZombie() const {
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    return zombies ? zombies->GetZombie() : nullptr;
}

void LevelController::GeneratorZombie(engine::Vector3 pos, int hp) {
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    RoleBornManager* crowd = mRoleBornManager.Get();
    if (zombies) zombies->GeneratorZombie(pos, crowd ? crowd->GetSoldierTarget() : nullptr, hp);
}

void LevelController::OnIdleFire() {
    // Targets go out first, so the zombies have been given one by the time the idle-fire event
    // sets them walking.
    OnDistributeTarget();
    if (EnemyRoleManager* zombies = EnemyRoleManager::Instance()) zombies->EventOnIdleFire.Invoke();
}

void LevelController::ChangeRoleSkin() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->ChangeRoleSkin();
    EventChangePlayer.Invoke();
}

void LevelController::ChangeRoleGun() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->ChangeRoleGun();
    EventChangeGun.Invoke();
}

// Settles the level without the usual checks on crowd and zombies. A result already reached
// stands, and passing None changes nothing.
void LevelController::GameOver(Status status) {
    if (_status != Status::None) return;
    _status = status;
    if (status == Status::Fail) OnGameFail();
    else if (status == Status::Victory) OnGameVictory();
}

void LevelController::ToShopCamera() {
    if (mCameraFollow && mShopCameraPoint) mCameraFollow->DoCameraMoveToTarget(mShopCameraPoint->position());
}

void LevelController::RecoveryShopCamera() {
    if (mCameraFollow && mOriginalCameraPoint) mCameraFollow->DoCameraMoveToTarget(mOriginalCameraPoint->position());
}

void LevelController::CameraMoveToTarget(engine::Transform* target) {
    if (mCameraFollow && target) mCameraFollow->DoCameraMoveToTarget(target->position());
}

void LevelController::CameraBack() {
    if (CameraFollow* camera = mCameraFollow.Get()) camera->DoCameraMoveY();
}

void LevelController::DoRotation(engine::Transform* target) {
    if (ForwardMovement* forward = mForwardMovement.Get()) forward->DoRotation(target);
}

void LevelController::OnGameVictoryAnim() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->OnGameEnd();
}

void LevelController::StartReward(int number) {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->ForceUpNumber(number);
}

// Together with the two methods below this offers InitScene's steps one at a time, but without
// recording the road start or clearing `isRoadFinish`.
void LevelController::LoadResource() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->LoadSoldierRes();
}

void LevelController::InitContorl() {
    if (MoveInput* input = mMoveInput.Get()) input->OnInit();
}

void LevelController::CreateRole() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->InitSoldier();
}

void LevelController::FixedUpdate() {
    const bool roadFinished = isRoadFinish;
    const Status status = _status;
    if (roadFinished) {
        // Polled as well as called from ZombieRemoved: a fight that begins with no zombie has no
        // removal to trigger the check.
        if (status == Status::None) CheckGameWin();
    } else if (status == Status::None) {
        // Edge drops are looked for on the road only, and stop once the level has a result.
        if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->CheckDrop();
    }
}

void LevelController::OnGameVictory() {
    // Counts losses in a row: a win zeroes it and OnGameFail adds one. From 0, the results loss,
    // loss, win, loss leave 1, 2, 0, 1.
    PlayerData::Instance().PlayerLossCount.SetValue(0);
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->OnGameEnd();
    StartRoutine(DelayOpenGameOverUI(true));
}

void LevelController::OnGameFail() {
    PlayerData::Instance().PlayerLossCount.ChangeValue(1);
    GameFailAnim();
    StartRoutine(DelayOpenGameOverUI(false));
}

void LevelController::GameFailAnim() {
    if (RoleBornManager* crowd = mRoleBornManager.Get()) crowd->StopShoot();
    StopSteering();
    // GameFail rather than SetMove(false), because a loss can come in the middle of a corner turn,
    // whose tweens would run on and set the rig moving again when they complete.
    if (ForwardMovement* forward = mForwardMovement.Get()) forward->GameFail();
    if (EnemyRoleManager* zombies = EnemyRoleManager::Instance()) zombies->EventOnGameEnd.Invoke();
}

engine::Routine LevelController::DelayOpenGameOverUI(bool isWin) {
    co_await engine::WaitForSeconds{Const::TimeConfig::DelayOpenGameOverUITime};
    UIManager::Instance().CloseGameUI("GameUI");
    // The level number is read after the wait, not when the result fell, so a change to LevelID in
    // between shows up in the view.
    UIManager::Instance().ShowGameUI("GameOverUI", {isWin, LevelManager::Instance().LevelID.GetValue()});
}

void LevelController::ChangeTarget(RoleUnit* roleBase) {
    RoleBornManager* crowd = mRoleBornManager.Get();
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    if (!crowd || crowd->CheckGameFail() || !zombies) return;
    // The first event names the soldier who left, the second hands out one from the crowd. The
    // caller must have removed the soldier already, or GetSoldierTarget could offer the one that
    // is leaving.
    zombies->EventTargetChange.Invoke(roleBase);
    zombies->EventSetTarget.Invoke(crowd->GetSoldierTarget());
}

void LevelController::OnDistributeTarget() {
    RoleBornManager* crowd = mRoleBornManager.Get();
    EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    if (crowd && !crowd->CheckGameFail() && zombies) zombies->EventSetTarget.Invoke(crowd->GetSoldierTarget());
}

void LevelController::OnDestroy() {
    SkillManager::Instance().ClearHost(this);
    CrowdHost::Clear(this);
    EnemyHost::Clear(this);
    // The pools belong to an object of their own, so they are emptied explicitly when the level
    // goes; that object may be gone already, hence the check.
    if (GamePools* pools = engine::FindObjectOfType<GamePools>()) pools->ClearAll();
}

// Soldiers are re-aimed first and the win is tested after, so that the last removal can settle the
// level without waiting for the next physics tick.
void LevelController::ZombieRemoved(Zombie* zombie) {
    ChangeZombie(zombie);
    CheckGameWin();
}

engine::Transform* LevelController::ExitPoint() const {
    const LevelGenerator* generator = LevelGenerator::Instance();
    return generator ? generator->GetOutPoints() : nullptr;
}

void LevelController::GeneratorZombie(const engine::Vector3& position, engine::GameObject* zombie) {
    // The passed object serves only as the source of the hit points; null, or an object without a
    // Zombie component, makes no zombie.
    if (const Zombie* source = zombie ? zombie->GetComponent<Zombie>() : nullptr) GeneratorZombie(position, source->GetSourceHp());
}

int LevelController::LevelID() const { return LevelManager::Instance().LevelID.GetValue(); }

CrowdSceneData LevelController::GameData() const {
    CrowdSceneData data;
    // The leading `::` names the component class, since inside this class the plain name means
    // this method. Without scene data the result keeps its defaults.
    if (const ::GameData* scene = mGameData.Get()) {
        data.MergeEffect = scene->MergeEffect;
        data.CubeEffect = scene->CubeEffect;
        data.RoleTargetEffect = scene->RoleTargetEffect;
        data.EffectParent = scene->EffectParent;
        data.BulletParent = scene->BulletParent;
    }
    return data;
}

// Appends without clearing, so a caller that wants these points alone passes an empty vector.
// References whose transform is gone are left out.
void LevelController::PlayerPoint(std::vector<engine::Transform*>& out) const {
    if (const LevelGenerator* generator = LevelGenerator::Instance())
        for (const engine::Ref<engine::Transform>& point : generator->PlayerPoint)
            if (engine::Transform* live = point.Get()) out.push_back(live);
}

engine::Transform* LevelController::IdleLookTarget() const {
    const LevelGenerator* generator = LevelGenerator::Instance();
    return generator ? generator->IdleLookTarget.Get() : nullptr;
}

engine::Transform* LevelController::ZombieTransform(Zombie* zombie) const { return zombie ? zombie->transform() : nullptr; }

int LevelController::ZombieCount() const {
    const EnemyRoleManager* zombies = EnemyRoleManager::Instance();
    return zombies ? zombies->GetEnemyRoleCount() : 0;
}

void LevelController::DamageZombie(engine::GameObject* enemy, int damage) {
    // The search climbs from the object that was hit, so a hit on a child reaches the zombie that
    // owns it.
    if (Zombie* zombie = enemy ? enemy->GetComponentInParent<Zombie>() : nullptr) zombie->OnDamage(damage);
}

bool LevelController::DamageRoleTarget(engine::GameObject* obstacle, int damage) {
    RoleTarget* target = obstacle ? obstacle->GetComponentInParent<RoleTarget>() : nullptr;
    // False means no damage was dealt: no target owns the object, or it had already broken. The
    // state is read before OnDamage, so the hit that breaks a target still returns true.
    if (!target || target->IsFracture()) return false;
    target->OnDamage(damage);
    return true;
}

void LevelController::DamageCube(engine::GameObject* cube, int damage) {
    if (CubeUnit* unit = cube ? cube->GetComponentInParent<CubeUnit>() : nullptr) unit->Damage(damage);
}

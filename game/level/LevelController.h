// The hub of one level, a component of the level scene: it holds the rig's movement, steering
// and camera and the crowd manager, keeps the level's result, decides victory and defeat,
// switches the level from the road to the finish fight, routes targets between the crowd and
// the zombies and opens the settlement view 2 s after a result.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/resources/TypeBuilderFwd.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillHost.h"
#include "game/crowd/CrowdHost.h"
#include "game/enemies/EnemyHost.h"

#include <cstdint>
#include <string_view>

class CameraFollow;
class MoveInput;
class MoveControl;
class ForwardMovement;
class GameData;
class RoleBornManager;
class RoleUnit;
class Zombie;

/// A level's result.
enum class Status : std::int32_t { None = 0, Victory = 1, Fail = 2 };

class LevelController : public engine::Component, public CrowdHost, public EnemyHost, public SkillHost {
public:
    /// The level scene's controller; null when no level scene is loaded.
    [[nodiscard]] static LevelController* Instance() { return _instance.Get(); }

    /// Raised after the crowd was rebuilt with a new skin.
    engine::Event<> EventChangePlayer;
    /// Raised after every soldier changed its gun.
    engine::Event<> EventChangeGun;

    engine::Ref<::GameData> mGameData;
    engine::Ref<CameraFollow> mCameraFollow;
    engine::Ref<MoveInput> mMoveInput;
    engine::Ref<MoveControl> mMoveControl;
    engine::Ref<ForwardMovement> mForwardMovement;
    engine::Ref<RoleBornManager> mRoleBornManager;
    engine::Ref<engine::Transform> mShopCameraPoint;
    engine::Ref<engine::Transform> mOriginalCameraPoint;
    /// Where the camera frames the finish fight: the crowd in front, the zombies up the field.
    engine::Ref<engine::Transform> mFinishCameraPoint;
    /// The camera's field of view there, wider than on the road; 0 keeps the road's.
    float mFinishFieldOfView = 0;
    /// Road edges in world x; a soldier beyond them falls off.
    float mLeftBoundary = -5.5f;
    float mRightBoundary = 5.5f;

    static void Reflect(engine::TypeBuilder<LevelController>& type);

    [[nodiscard]] float mWidth() const { return _width; }
    [[nodiscard]] bool IsRoadFinish() const { return isRoadFinish; }
    [[nodiscard]] Status GameStatus() const { return _status; }
    /// The crowd's soldier count.
    [[nodiscard]] int RoleNumber() const;
    /// How much of the road the rig has run, 0 at its start and 1 at the finish line.
    [[nodiscard]] float RoadProgress() const;
    /// Coins the player has gained since the level started (road coins, blocks, zombies).
    [[nodiscard]] int LevelCoins() const;
    /// Soldiers let out of their blocks on this level's road.
    [[nodiscard]] int FreedSoldiers() const;

    /// The road is built: first soldier, steering armed one tick later.
    void InitScene();
    /// The road and its zombies are built: makes ahead of time what the level can need in play
    /// (soldier models, guns, bullets, effects, damage popups), sized by the soldiers its
    /// targets hold, so that playing it creates nothing. The work is spread over the next
    /// frames, behind the loading cover; IsPrepared() once it is all done. Calling it again
    /// tops up what changed meanwhile.
    void PrepareLevel();
    /// The level starts: PrepareLevel again for what the menu changed since (a new skin or gun,
    /// a faster fire rate, the start offer's bigger numbers), then the zombies infected soldiers
    /// would turn into (EnemyRoleManager::PrepareInfected).
    void PrepareToPlay();
    [[nodiscard]] bool IsPrepared() const { return _prepared; }
    /// What the level's preparation is making this frame ("" when none runs), for reports.
    [[nodiscard]] std::string_view PreparationStep() const { return _preparationStep; }
    /// Objects of pooled templates made per frame while preparing.
    static constexpr int kObjectsPerFrame = 1000;
    /// Camera, steering and forward movement on; the crowd starts running.
    void OnStartGame();
    /// The crowd touched the finish line.
    void RoadFinish();
    /// A soldier left the crowd (died, fell, was infected or merged away).
    void RemoveSoldier(RoleUnit* roleBase) override;
    void CheckGameWin();
    void CheckGameFail();
    /// A zombie was removed: soldiers aiming at it pick another.
    void ChangeZombie(Zombie* enemyRole);
    /// One of the zombies at random; null when there are none.
    [[nodiscard]] Zombie* GetZombie() const override;
    /// An infected soldier becomes a zombie with `hp` hit points at `pos`.
    void GeneratorZombie(engine::Vector3 pos, int hp);
    /// The crowd took its firing positions: zombies start walking at it.
    void OnIdleFire() override;
    void ChangeRoleSkin();
    void ChangeRoleGun();

    // Scene events: available to content, not called by game code.
    void GameOver(Status status);
    void ToShopCamera();
    void RecoveryShopCamera();
    void CameraMoveToTarget(engine::Transform* target);
    void CameraBack();
    void DoRotation(engine::Transform* target);
    void OnGameVictoryAnim();
    void StartReward(int number);
    void LoadResource();
    void InitContorl();
    void CreateRole();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // What the level skills need of the level (SkillHost).
    [[nodiscard]] bool SkillLevelHasResult() const override { return _status != Status::None; }
    [[nodiscard]] engine::Transform* SkillParent() const override;

    // What the crowd and the skills need of the level.
    void GeneratorZombie(const engine::Vector3& position, engine::GameObject* zombie) override;
    [[nodiscard]] int LevelID() const override;
    [[nodiscard]] float LeftBoundary() const override { return mLeftBoundary; }
    [[nodiscard]] float RightBoundary() const override { return mRightBoundary; }
    [[nodiscard]] CrowdSceneData GameData() const override;
    void PlayerPoint(std::vector<engine::Transform*>& out) const override;
    [[nodiscard]] engine::Transform* IdleLookTarget() const override;
    [[nodiscard]] engine::Transform* ZombieTransform(Zombie* zombie) const override;
    [[nodiscard]] int ZombieCount() const override;
    void DamageZombie(engine::GameObject* enemy, int damage) override;
    bool DamageRoleTarget(engine::GameObject* obstacle, int damage) override;
    void DamageCube(engine::GameObject* cube, int damage) override;

    // What the enemies need of the level.
    void ZombieRemoved(Zombie* zombie) override;
    [[nodiscard]] engine::Event<>& CrowdRebuilt() override { return EventChangePlayer; }
    [[nodiscard]] engine::Event<>& GunsChanged() override { return EventChangeGun; }
    [[nodiscard]] engine::Transform* ExitPoint() const override;

private:
    void OnGameVictory();
    void OnGameFail();
    void GameFailAnim();
    void StopSteering();
    void ChangeTarget(RoleUnit* roleBase);
    void OnDistributeTarget();
    engine::Routine DelayOpenGameOverUI(bool isWin);
    engine::Routine Prepare();

    static inline engine::Ref<LevelController> _instance;

    Status _status = Status::None;
    float _width = 0.1f;
    bool isRoadFinish = false;
    bool _prepared = false;
    bool _infectedToo = false;  // the next preparation also makes the infected soldiers' zombies
    std::string_view _preparationStep;
    /// Where the rig stood when the road was built, the zero of RoadProgress.
    engine::Vector3 _roadStart{0, 0, 0};
    /// The player's coins when the level started.
    int _startCoins = 0;
};

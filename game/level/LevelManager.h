// The level flow: which level is played, launching, restarting and advancing it, loading the
// level scene and building its road, and the per-level hub inside that scene (result rules,
// finish, target routing), with the movement, steering input and camera of the player's rig.
// The level controller is the host the crowd (game/crowd) and the enemies (game/enemies) declare
// what they need of (CrowdHost, EnemyHost): it answers them and passes bullet hits on to the
// zombie, target or cube hit. Otherwise this folder drives them through their managers' calls,
// and shows views only by name through the UI manager. Those folders never include this one.
//
// LevelManager is the persistent owner of the level number and of the level's lifecycle outside
// the level scene. It also keeps the level skills collected during the current level.
#pragma once

#include "game/config/Const.h"
#include "game/config/SkillData.h"
#include "game/core/Singleton.h"
#include "game/persistence/PrefsInt.h"

#include <cstdint>
#include <vector>

class LevelManager : public Singleton<LevelManager> {
public:
    using PrefsInt = Extend::PlayerPrefsValues::PrefsInt;

    /// The level being played, saved under "LevelID1"; a save without it continues from the
    /// player data's SceneLevel. Bound by Initialize().
    PrefsInt LevelID{"LevelID1", 1, 1, Const::MAXLEVEL_SCENE};
    /// Skills collected and not yet used in this level, in the order they were granted.
    std::vector<Config::SkillData> LevelSkill;

    /// Binds LevelID (default: the player data's SceneLevel).
    void Initialize() override;

    /// Loads the saved level and shows the menu (and the sign-in view when a reward is due).
    void LanuchGame();
    /// The two halves of LanuchGame, for the boot, which reads the menu's views between them.
    /// The load shows the loading cover at once and waits at it while "Main" is booting.
    void LoadCurrentLevel();
    void ShowMenu();
    /// Plays the same level again (after a loss).
    void ReStartGame();
    /// Advances to the next level: LevelID + 1, menu, load, SceneLevel := LevelID.
    void ToNextLevel();
    void AddLevelID();
    /// Called by the generator when the road is built: first soldier, steering, finish zombies.
    void SceneLoadFinish();
    /// Leaves the menu: clears the skills, shows "GameUI" and sets the crowd running.
    void StartLevel();
    /// Every soldier's number := number × the level's starting crowd number.
    void StartReward(int number);

    void ClearSkill();
    void SetLevelSkill(const Config::SkillData& skilldata);
    /// Room for every skill the level's `pickups` pick-ups can grant, and their effects made
    /// (SkillManager::PrepareLevel): taking and spending skills during play allocates nothing.
    void PrepareSkills(int pickups);
    /// Starts the first collected skill with this id (SkillManager::Create) and takes it off
    /// the list; nothing when there is none.
    void UseLevelSkill(std::uint32_t skillid);

    /// The standing crowd is rebuilt with the equipped skin.
    void ChangeRoleSkin();
    /// Every soldier replaces its gun with the equipped weapon.
    void ChangeGunSkin();

    /// Whether the level scene has finished building since the last load began, and the level
    /// is prepared for play (LevelController::IsPrepared).
    [[nodiscard]] bool IsSceneReady() const;

private:
    bool _sceneReady = false;
    /// Records taken off LevelSkill, kept with the room of their texts for the next skill.
    std::vector<Config::SkillData> _spentSkills;
};

#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/config/SkillData.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LoadLevelScene.h"
#include "game/persistence/PlayerData.h"
#include "game/skills/SkillManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>

void LevelManager::Initialize() {
    LevelID = PrefsInt("LevelID1", PlayerData::Instance().SceneLevel.GetValue(), 1, Const::MAXLEVEL_SCENE);
}

void LevelManager::LoadCurrentLevel() {
    _sceneReady = false;
    LoadLevelScene::Instance().LoadLevelAsync(LevelID.GetValue(), [this] { SceneLoadFinish(); });
}

void LevelManager::LanuchGame() {
    LoadCurrentLevel();
    UIManager::Instance().ShowGameUI("MenuUI");
    // Only a reward claimable today pops up: after a restart the day's claim is already taken.
    PlayerData& player = PlayerData::Instance();
    if (player.CanGetSign(player.Now())) UIManager::Instance().ShowGameUI("SignInUI");
}

void LevelManager::ReStartGame() {
    LanuchGame();
}

void LevelManager::ToNextLevel() {
    // The level played and the level reached move on together.
    engine::PrefsBatch batch;
    AddLevelID();
    // The menu reads the level number as it opens (its upgrades show from level 2 on).
    PlayerData::Instance().SceneLevel.SetValue(LevelID.GetValue());
    UIManager::Instance().ShowGameUI("MenuUI");
    LoadCurrentLevel();
}

void LevelManager::AddLevelID() {
    LevelID.ChangeValue(1);
}

void LevelManager::SceneLoadFinish() {
    LevelController* controller = LevelController::Instance();
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!controller || !generator) {
        engine::Log::Error("LevelManager: the level scene \"Game\" has no {}", controller ? "LevelGenerator" : "LevelController");
        return;
    }
    controller->InitScene();
    generator->GeneratorZombie(LevelID.GetValue());
    controller->PrepareLevel();
    _sceneReady = true;
}

bool LevelManager::IsSceneReady() const {
    const LevelController* controller = LevelController::Instance();
    return _sceneReady && controller && controller->IsPrepared();
}

void LevelManager::StartLevel() {
    ClearSkill();
    UIManager::Instance().ShowGameUI("GameUI");
    if (LevelController* controller = LevelController::Instance()) controller->OnStartGame();
}

void LevelManager::StartReward(int number) {
    const int start = ScriptConfigManager::Instance().InitRoleNumberConfig.GetDataByLevelID(LevelID.GetValue());
    if (LevelController* controller = LevelController::Instance()) controller->StartReward(number * start);
}

void LevelManager::ClearSkill() {
    LevelSkill.clear();
    MessageCenter::SendMessage(MessageID::UPDATE_LEVELSKILL);
}

void LevelManager::SetLevelSkill(const Config::SkillData& skilldata) {
    LevelSkill.push_back(skilldata);
    MessageCenter::SendMessage(MessageID::UPDATE_LEVELSKILL);
}

void LevelManager::UseLevelSkill(std::uint32_t skillid) {
    const auto it = std::find_if(LevelSkill.begin(), LevelSkill.end(), [skillid](const Config::SkillData& s) { return s.ID == skillid; });
    if (it == LevelSkill.end()) return;
    SkillManager::Instance().Create(skillid);
    LevelSkill.erase(it);
}

void LevelManager::ChangeRoleSkin() {
    if (LevelController* controller = LevelController::Instance()) controller->ChangeRoleSkin();
}

void LevelManager::ChangeGunSkin() {
    if (LevelController* controller = LevelController::Instance()) controller->ChangeRoleGun();
}

#include "game/level/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/config/ConfigManger.h"
#include "game/config/Const.h"
#include "game/config/ScriptConfigManager.h"
#include "game/config/SkillData.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/crowd/RoleBornManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LoadLevelScene.h"
#include "game/persistence/PlayerData.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillTrigger.h"
#include "game/ui/UIManager.h"

#include <algorithm>

void LevelManager::Initialize() {
    LevelID = PrefsInt("LevelID1", PlayerData::Instance().SceneLevel.GetValue(), 1, Const::MAXLEVEL_SCENE);
}

void LevelManager::LoadCurrentLevel() {
    _sceneReady = false;
    // The callback runs frames later and captures this, so it relies on the manager outliving the
    // load.
    LoadLevelScene::Instance().LoadLevelAsync(LevelID.GetValue(), [this] { SceneLoadFinish(); });
}

void LevelManager::LanuchGame() {
    LoadCurrentLevel();
    ShowMenu();
}

void LevelManager::ShowMenu() {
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
    // Pick-ups show from SkillTrigger::FirstLevel on.
    int pickups = 0;
    if (engine::Transform* road = generator->mParentTran.Get(); road && LevelID.GetValue() >= SkillTrigger::FirstLevel)
        pickups = static_cast<int>(road->gameObject()->GetComponentsInChildren<SkillTrigger>(true).size());
    PrepareSkills(pickups);
    _sceneReady = true;
}

bool LevelManager::IsSceneReady() const {
    const LevelController* controller = LevelController::Instance();
    return _sceneReady && controller && controller->IsPrepared();
}

void LevelManager::StartLevel() {
    ClearSkill();
    // The menu may have changed what the level needs since it was built (a new skin or gun,
    // a faster fire rate, the start offer's bigger numbers): the pools are topped up for it
    // now, before play, not by the first shots and merges; then the infected soldiers' zombies.
    if (LevelController* controller = LevelController::Instance(); controller && _sceneReady) controller->PrepareToPlay();
    UIManager::Instance().ShowGameUI("GameUI");
    if (LevelController* controller = LevelController::Instance()) controller->OnStartGame();
}

void LevelManager::StartReward(int number) {
    const int start = ScriptConfigManager::Instance().InitRoleNumberConfig.GetDataByLevelID(LevelID.GetValue());
    // With a starting crowd number of 2, a reward of 3 passes on 6.
    if (LevelController* controller = LevelController::Instance()) controller->StartReward(number * start);
}

void LevelManager::ClearSkill() {
    for (Config::SkillData& skill : LevelSkill) _spentSkills.push_back(std::move(skill));
    LevelSkill.clear();
    MessageCenter::SendMessage(MessageID::UPDATE_LEVELSKILL);
}

void LevelManager::SetLevelSkill(const Config::SkillData& skilldata) {
    if (_spentSkills.empty()) {
        LevelSkill.push_back(skilldata);
    } else {
        LevelSkill.push_back(std::move(_spentSkills.back()));
        _spentSkills.pop_back();
        LevelSkill.back() = skilldata;
    }
    MessageCenter::SendMessage(MessageID::UPDATE_LEVELSKILL);
}

void LevelManager::UseLevelSkill(std::uint32_t skillid) {
    const auto it = std::find_if(LevelSkill.begin(), LevelSkill.end(), [skillid](const Config::SkillData& s) { return s.ID == skillid; });
    if (it == LevelSkill.end()) return;
    SkillManager::Instance().Create(skillid);
    // Swaps move the texts' buffers along, so the spent record keeps its room.
    std::rotate(it, it + 1, LevelSkill.end());
    _spentSkills.push_back(std::move(LevelSkill.back()));
    LevelSkill.pop_back();
}

void LevelManager::PrepareSkills(int pickups) {
    // A pick-up grants at most the three skills it offers.
    const auto most = static_cast<std::size_t>(std::max(pickups, 0) * 3);
    LevelSkill.reserve(most);
    _spentSkills.reserve(most + LevelSkill.size());
    while (_spentSkills.size() + LevelSkill.size() < most) _spentSkills.emplace_back();
    for (Config::SkillData& spare : _spentSkills) Config::MakeRoomForEverySkill(spare);
    // Skills spent after the road's end start under the crowd manager itself (SkillParent).
    const auto* skills = Config::ConfigManger::Instance().GetDataList<Config::SkillData>();
    if (const LevelController* controller = LevelController::Instance(); controller && skills)
        if (RoleBornManager* crowd = controller->mRoleBornManager.Get())
            crowd->transform()->ReserveChildren(static_cast<std::size_t>(crowd->transform()->childCount()) + most / 3 * skills->size());
    SkillManager::Instance().PrepareLevel(pickups);
    // Loaded now rather than at the first pick-up the crowd runs through.
    if (pickups > 0) UIManager::Instance().PreloadGameUI(SkillTrigger::ChooseView);
}

void LevelManager::ChangeRoleSkin() {
    if (LevelController* controller = LevelController::Instance()) controller->ChangeRoleSkin();
}

void LevelManager::ChangeGunSkin() {
    if (LevelController* controller = LevelController::Instance()) controller->ChangeRoleGun();
}

/*
 * Keeps the level HUD in step with the level manager. Initialization finds the parts and prepares
 * the skill slots; each show then subscribes to two messages and draws the current state once,
 * since changes made before the subscription sent it nothing. From there the messages drive it:
 * one redraws the slots, the other hides the level bar and the steering hint. Closing drops both
 * subscriptions.
 */
#include "game/screens/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/config/ConfigManger.h"
#include "game/core/MessageCenter.h"
#include "game/core/MessageID.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager_GetUIClass.h"

void GameUI::OnInitialize(engine::Transform* uiRoot) {
    GameUIBase::OnInitialize(uiRoot);
    if (engine::GameObject* level = Gobj_Level.Get()) {
        lvPro = level->GetComponent<LevelProgress>();
        if (!lvPro) engine::Log::Error("View \"GameUI\": the node \"Top/Level\" has no LevelProgress");
    }
    if (engine::Transform* guide = uiRoot->Find("Guide")) {
        _dragHint = guide->gameObject()->GetComponent<DragHint>();
        if (!_dragHint) engine::Log::Error("View \"GameUI\": the node \"Guide\" has no DragHint");
    }
    // The true argument includes inactive slots, which would otherwise be missing from the list.
    if (engine::GameObject* skill = Gobj_Skill.Get())
        for (GameSkillItem* item : skill->GetComponentsInChildren<GameSkillItem>(true)) ItemList.emplace_back(item);
    // Each slot wakes once now and has shown every skill: the skills a level grants then show
    // without allocating.
    const auto* skills = Config::ConfigManger::Instance().GetDataList<Config::SkillData>();
    for (const engine::Ref<GameSkillItem>& ref : ItemList) {
        GameSkillItem* item = ref.Get();
        if (!item) continue;
        if (skills)
            for (const Config::SkillData* skill : *skills) item->SetValue(*skill);
        engine::GameObject* slot = item->gameObject();
        // A slot that is already active needs no toggle. An inactive one is switched on and off
        // again, so its Awake attaches the button handler now.
        if (slot->activeSelf()) continue;
        slot->SetActive(true);
        slot->SetActive(false);
    }
}

void GameUI::OnShow(const UIArgs&) {
    MessageCenter::AddListener(MessageID::UPDATE_LEVELSKILL, Extend::Event::Bind<&GameUI::UpdateLevelSkill>(this));
    MessageCenter::AddListener(MessageID::LEVEL_ROAD_FINISH, Extend::Event::Bind<&GameUI::OnRoadFinish>(this));
    ShowLevel();
    UpdateLevelSkill();
    // The first level shows how to steer.
    if (DragHint* hint = _dragHint.Get()) {
        if (LevelManager::Instance().LevelID.GetValue() == 1) hint->Show();
        else hint->gameObject()->SetActive(false);
    }
}

void GameUI::OnClose() {
    // The binding must name the same method and object as in OnShow, or the listener would stay
    // registered.
    MessageCenter::RemoveListener(MessageID::UPDATE_LEVELSKILL, Extend::Event::Bind<&GameUI::UpdateLevelSkill>(this));
    MessageCenter::RemoveListener(MessageID::LEVEL_ROAD_FINISH, Extend::Event::Bind<&GameUI::OnRoadFinish>(this));
    GameUIBase::OnClose();
}

void GameUI::ShowLevel() {
    LevelProgress* progress = lvPro.Get();
    if (!progress) return;
    const int level = LevelManager::Instance().LevelID.GetValue();
    progress->SetValue(level);
    // The badges on the level bar read the level being played and the one it leads to.
    progress->SetValue(level, level + 1);
}

// Matches slots to skills by position. With three slots and two skills, the first two show and the
// third is hidden; skills beyond the last slot are not displayed.
void GameUI::UpdateLevelSkill() {
    const std::vector<Config::SkillData>& skills = LevelManager::Instance().LevelSkill;
    for (std::size_t i = 0; i < ItemList.size(); ++i) {
        GameSkillItem* item = ItemList[i].Get();
        if (!item) continue;
        if (i < skills.size()) {
            item->SetValue(skills[i]);
            item->gameObject()->SetActive(true);
        } else {
            item->gameObject()->SetActive(false);
        }
    }
}

void GameUI::OnRoadFinish() {
    if (engine::GameObject* level = Gobj_Level.Get()) level->SetActive(false);
    if (DragHint* hint = _dragHint.Get()) hint->gameObject()->SetActive(false);
}

/*
 * Connects a slot's button to the level manager for as long as the component lives, and keeps the
 * skill whose ID a press will spend.
 */
#include "game/screens/GameSkillItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/CommonFunction.h"
#include "game/level/LevelManager.h"

void GameSkillItem::Reflect(engine::TypeBuilder<GameSkillItem>& type) {
    type.Field("Icon", &GameSkillItem::Icon).Field("BtnChoose", &GameSkillItem::BtnChoose);
}

void GameSkillItem::Awake() {
    if (UIButton* button = BtnChoose.Get()) button->onClick.Add(this, &GameSkillItem::BtnEvnt_Choose);
}

void GameSkillItem::OnDestroy() {
    // Otherwise the button could still call a destroyed slot.
    if (UIButton* button = BtnChoose.Get()) button->onClick.RemoveAll(this);
}

void GameSkillItem::SetValue(const Config::SkillData& skill) {
    // A copy, so the slot does not depend on the caller's list staying alive.
    skillData = skill;
    if (engine::ui::Image* icon = Icon.Get()) icon->SetSprite(CommonFunction::GetSprite(skill.Icon));
}

void GameSkillItem::BtnEvnt_Choose() {
    LevelManager::Instance().UseLevelSkill(skillData.ID);
    gameObject()->SetActive(false);
}

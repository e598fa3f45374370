/*
 * Hides the pick-up at Start on levels below FirstLevel; otherwise the first touch by a crowd
 * character opens the choice view and hides it.
 */
#include "game/skills/SkillTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeRegistry.h"
#include "game/skills/SkillManager.h"
#include "game/ui/UIManager.h"

void SkillTrigger::Reflect(engine::TypeBuilder<SkillTrigger>& type) { type.Field("mSkiiID", &SkillTrigger::mSkiiID); }

void SkillTrigger::Start() {
    const SkillHost* host = SkillManager::Instance().Host();
    // Without a host the level is unknown and the pick-up stays.
    if (host && host->LevelID() < FirstLevel) gameObject()->SetActive(false);
}

void SkillTrigger::OnTriggerEnter(engine::Collider* other) {
    if (_isTrigger || !other) return;
    if (!other->CompareTag("CollectableCharacter") && !other->CompareTag("Player")) return;
    // Set before the view opens, so several characters arriving together open one choice.
    _isTrigger = true;
    UIManager::Instance().ShowGameUI(ChooseView);
    gameObject()->SetActive(false);
}

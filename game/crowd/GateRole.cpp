/*
 * Hides its object on the first touch by a collider tagged CollectableCharacter or Player, and
 * ignores other colliders.
 */
#include "game/crowd/GateRole.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/resources/TypeRegistry.h"

void GateRole::Reflect(engine::TypeBuilder<GateRole>& type) { type.Field("EnterSound", &GateRole::EnterSound); }

void GateRole::OnTriggerEnter(engine::Collider* other) {
    if (_triggerComplete) return;
    engine::GameObject* touching = other->gameObject();
    if (!touching->CompareTag("CollectableCharacter") && !touching->CompareTag("Player")) return;
    // Only Awake clears this, so switching the object back on does not re-arm it.
    _triggerComplete = true;
    gameObject()->SetActive(false);
}

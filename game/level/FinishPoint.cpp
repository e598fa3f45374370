/*
 * Turns the first tagged contact into the level's switch to the finish fight.
 */
#include "game/level/FinishPoint.h"

#include "engine/physics/Collider.h"
#include "engine/resources/TypeRegistry.h"
#include "game/level/LevelController.h"

void FinishPoint::OnEnable() {
    isTrigger = false;
}

void FinishPoint::OnTriggerEnter(engine::Collider* other) {
    if (isTrigger || !other) return;
    if (!other->CompareTag("CollectableCharacter") && !other->CompareTag("Role")) return;
    // Latched before the call: later contacts return early until the component is enabled again.
    isTrigger = true;
    if (LevelController* level = LevelController::Instance()) level->RoadFinish();
}

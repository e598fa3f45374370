/*
 * Hands the crowd's first contact to the level's forward mover, which carries the rig onto the
 * corner's pose.
 */
#include "game/level/CameraQuaternionTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/resources/TypeRegistry.h"
#include "game/level/ForwardMovement.h"
#include "game/level/LevelController.h"

void CameraQuaternionTrigger::Reflect(engine::TypeBuilder<CameraQuaternionTrigger>& type) {
    type.Field("mRotationTime", &CameraQuaternionTrigger::mRotationTime)
        .Field("mTarget", &CameraQuaternionTrigger::mTarget)
        .Field("mEnemySpawner", &CameraQuaternionTrigger::mEnemySpawner);
}

void CameraQuaternionTrigger::OnTriggerEnter(engine::Collider* other) {
    if (istrigger || !other || !other->CompareTag("CollectableCharacter")) return;
    LevelController* level = LevelController::Instance();
    if (!level || !level->mForwardMovement) return;
    level->mForwardMovement->DoRotation(mTarget.Get());
    // Set only after the turn was requested, so an entry made while no level or mover exists
    // leaves the trigger armed for a later one.
    istrigger = true;
}

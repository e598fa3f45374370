/*
 * Registers the scene's effect templates and parent transforms as named fields, with no logic of
 * its own; the level controller copies five of the six into the crowd's scene data.
 */
#include "game/level/GameData.h"

#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

void GameData::Reflect(engine::TypeBuilder<GameData>& type) {
    type.Field("MergeEffect", &GameData::MergeEffect)
        .Field("CubeEffect", &GameData::CubeEffect)
        .Field("RoleTargetEffect", &GameData::RoleTargetEffect)
        .Field("EffectParent", &GameData::EffectParent)
        .Field("BulletParent", &GameData::BulletParent)
        .Field("EnemyRoleParent", &GameData::EnemyRoleParent);
}

// The level scene's effect templates and the parents spawned effects and bullets go under.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

class GameData : public engine::Component {
public:
    /// Played where two soldiers merge.
    engine::Ref<engine::GameObject> MergeEffect;
    /// Played where a bullet hits a block.
    engine::Ref<engine::GameObject> CubeEffect;
    /// Played where a bullet hits a soldier target.
    engine::Ref<engine::GameObject> RoleTargetEffect;
    engine::Ref<engine::Transform> EffectParent;
    engine::Ref<engine::Transform> BulletParent;
    engine::Ref<engine::Transform> EnemyRoleParent;

    static void Reflect(engine::TypeBuilder<GameData>& type);
};

// The level scene's effect templates and the parents spawned effects and bullets go under.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <memory>

namespace engine {
class Prefab;
}

class GameData : public engine::Component {
public:
    /// Played where two soldiers merge.
    std::shared_ptr<engine::Prefab> MergeEffect;
    /// Played where a bullet hits a block.
    std::shared_ptr<engine::Prefab> CubeEffect;
    /// Played where a bullet hits a soldier target.
    std::shared_ptr<engine::Prefab> RoleTargetEffect;
    engine::Ref<engine::Transform> EffectParent;
    engine::Ref<engine::Transform> BulletParent;
    engine::Ref<engine::Transform> EnemyRoleParent;

    static void Reflect(engine::TypeBuilder<GameData>& type);
};

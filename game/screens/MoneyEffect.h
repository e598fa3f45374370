// A burst of 3-D coins that then glide to a target (the crowd, the coin pick-up point) and
// play an effect there: a random number of coins in [MinCount, MaxCount) each time it plays.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <cstddef>
#include <memory>
#include <vector>

class MoneyEffect : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MoneyEffect>& type);

    /// Makes the coins and tells each its target; the burst happens on the next physics step.
    void PlayAnim(engine::Transform* target);

    void FixedUpdate() override;

    [[nodiscard]] const std::vector<engine::Ref<engine::Rigidbody>>& Bodies() const { return _rigidbodies; }

    /// The coin template; it must carry a rigid body and a MoneyEffectItem.
    std::shared_ptr<engine::Prefab> SourceObject;
    /// Played at the target as each coin arrives; may be empty.
    std::shared_ptr<engine::Prefab> mGetEffect;
    int MaxCount = 0;
    int MinCount = 0;
    float AngularSpeed = 20;
    engine::Vector3 RangedForceMin{-3, 3, -3};
    engine::Vector3 RangedForceMax{3, 10, 3};

private:
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    bool _playEffect = false;
    /// The first body of the latest burst.
    std::size_t _burstFrom = 0;
};

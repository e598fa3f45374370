// A burst of 3-D coins from a point: each coin body is thrown with a random velocity in the
// chosen range and a random spin, and put to sleep once it has fallen far below the road.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <memory>
#include <span>
#include <vector>

class CoinAnim : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CoinAnim>& type);

    /// Height below which a falling coin is put to sleep.
    static constexpr float SleepBelowY = -5;

    /// Chooses the ranged or the melee force range; the first call makes the coins. The burst
    /// happens on the next physics step.
    void PlayAnim(bool isRangedWeapon);

    void FixedUpdate() override;

    [[nodiscard]] const std::vector<engine::Ref<engine::Rigidbody>>& Bodies() const { return _rigidbodies; }

    /// The coin template; it must carry a rigid body.
    std::shared_ptr<engine::Prefab> Coin;
    int Count = 0;
    float AngularSpeed = 20;
    engine::Vector3 MeleeForceMin{-3, 0, -3};
    engine::Vector3 MeleeForceMax{3, 5, 3};
    engine::Vector3 RangedForceMin{-3, 3, -3};
    engine::Vector3 RangedForceMax{3, 10, 3};

private:
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    engine::Vector3 _force0{0, 0, 0};
    engine::Vector3 _force1{0, 0, 0};
    bool _playEffect = false;
};

/// Throws every live body from `origin` with a velocity drawn per axis in [min, max] and a
/// spin of up to `angularSpeed`.
void BurstBodies(std::span<const engine::Ref<engine::Rigidbody>> bodies, const engine::Vector3& origin,
                 const engine::Vector3& min, const engine::Vector3& max, float angularSpeed);
/// Puts to sleep every awake body that has fallen below `y`.
void SleepFallenBodies(std::span<const engine::Ref<engine::Rigidbody>> bodies, float y);

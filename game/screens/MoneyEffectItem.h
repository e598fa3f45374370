// One coin of a money burst: once thrown, it waits until it lands on the road or enters a
// trigger volume, then glides to its target, plays the pick-up effect there and is gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <memory>

class MoneyEffectItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MoneyEffectItem>& type);

    /// Height at or below which the coin has landed.
    static constexpr float GroundY = 0.01f;
    /// Units per second of the glide along z.
    static constexpr float MoveSpeedZ = 30;

    /// Starts waiting for the landing; `effect` (may be null) plays at the target on arrival.
    void SetTarget(engine::Transform* targetTrans, std::shared_ptr<engine::Prefab> effect);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::Transform> target;
    /// Where the effect appears, from the target's position.
    engine::Vector3 offset{0, 1.5f, 0.5f};
    bool isTrigger = false;
    bool isStart = false;
    bool isMove = false;

private:
    void MoveToTarget();
    void Arrive();

    std::shared_ptr<engine::Prefab> _effect;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

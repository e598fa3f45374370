// A pooled bullet: flies straight along its fire point's forward direction and returns to the
// pool when it hits something or its lifetime runs out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <memory>

namespace engine {
class AudioClip;
class Rigidbody;
}  // namespace engine

class BulletUnitBase : public engine::Component {
public:
    /// Units per second.
    float Speed = 30;
    /// Seconds before a bullet that hit nothing returns to the pool.
    float duration = 1.5f;
    std::int32_t mDamage = 0;
    engine::Ref<engine::Rigidbody> _rigidbody;
    /// Played once at launch, when set.
    std::shared_ptr<engine::AudioClip> mAudio;

    /// Launches the bullet along its forward direction.
    virtual void StartMove();
    /// Returns the bullet to the pool.
    virtual void RecycleSelf();

    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

    [[nodiscard]] const engine::Vector3& velocity() const { return _velocity; }

    static void Reflect(engine::TypeBuilder<BulletUnitBase>& type);

protected:
    engine::Ref<engine::Transform> _transform;

private:
    // The body is kinematic (it only needs to be seen by triggers), so the bullet moves its own
    // transform along this velocity in every physics step.
    engine::Vector3 _velocity{0, 0, 0};
    // The velocity the bullet last turned to face: a bullet flies straight, so it turns once
    // per launch rather than every frame.
    engine::Vector3 _facing{0, 0, 0};
};

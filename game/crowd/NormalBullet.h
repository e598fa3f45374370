// The crowd's bullet: damages the first zombie, soldier target or cube it reaches. Cube damage
// grows with the square root of the soldier's number, so a soldier of number 1 never breaks one.
#pragma once

#include "game/crowd/BulletUnitBase.h"

namespace engine {
class Collider;
class ParticleSystem;
class Prefab;
struct Collision;
}  // namespace engine

class NormalBullet : public BulletUnitBase {
public:
    engine::Ref<engine::ParticleSystem> mTrailRenderer;
    std::shared_ptr<engine::Prefab> effectObj;
    /// The velocity a cube that is hit gets.
    engine::Vector3 impactForce{0, 0, 1};
    engine::Vector3 Cubeoffset{0, 0, 0.5f};
    engine::Vector3 RoleTargetoffset{0, 0, 1.3f};

    void StartMove() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The damage a bullet of `damage` deals to a cube.
    [[nodiscard]] static int CubeDamage(int damage);

    static void Reflect(engine::TypeBuilder<NormalBullet>& type);

private:
    void HitCube(engine::GameObject* cube);
    void PlayEffect(const std::shared_ptr<engine::Prefab>& effect, float z);
};

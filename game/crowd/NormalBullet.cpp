/*
 * Tells what a bullet met by the other object's tag and deals damage through the current
 * CrowdHost. Enemy, Obstacle and Cube each end in RecycleSelf, while other tags let the bullet fly
 * on. Without a host the bullet is still recycled but deals no damage.
 */
#include "game/crowd/NormalBullet.h"

#include "game/core/CommonFunction.h"
#include "game/crowd/Crowd.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <cmath>

void NormalBullet::Reflect(engine::TypeBuilder<NormalBullet>& type) {
    type.Inherit<BulletUnitBase>()
        .Field("mTrailRenderer", &NormalBullet::mTrailRenderer)
        .Field("effectObj", &NormalBullet::effectObj)
        .Field("impactForce", &NormalBullet::impactForce)
        .Field("Cubeoffset", &NormalBullet::Cubeoffset)
        .Field("RoleTargetoffset", &NormalBullet::RoleTargetoffset);
}

void NormalBullet::StartMove() {
    // A reused bullet would otherwise show trail particles left from its previous flight.
    if (engine::ParticleSystem* trail = mTrailRenderer.Get()) trail->Clear();
    BulletUnitBase::StartMove();
}

// Both steps round down. If GetDamage() gives 8, a damage of 80 becomes 80 / 10 = 8 and then the
// root of 16, which is 4; a damage of 9 becomes 0.
int NormalBullet::CubeDamage(int damage) {
    const int scaled = damage / (CommonFunction::GetDamage() + 2);
    return static_cast<int>(std::sqrt(static_cast<float>(scaled * 2)));
}

void NormalBullet::OnTriggerEnter(engine::Collider* other) {
    if (!gameObject()->activeInHierarchy()) return;  // already recycled by an earlier hit this step
    engine::GameObject* hit = other->gameObject();
    CrowdHost* host = CrowdHost::Current();
    if (hit->CompareTag("Enemy")) {
        RecycleSelf();
        if (host) host->DamageZombie(hit, mDamage);
    } else if (hit->CompareTag("Obstacle")) {
        // Read before the damage is dealt, so the effect appears where the target stood when it
        // was hit.
        const float targetZ = hit->transform()->position().z;
        if (host && host->DamageRoleTarget(hit, mDamage))
            PlayEffect(Crowd::GameData().RoleTargetEffect, targetZ - 1.3f);
        // The bullet is spent on an Obstacle even when no damage landed.
        RecycleSelf();
    } else if (hit->CompareTag("Cube")) {
        // Bullets are triggers, so a cube is met here rather than as a solid contact.
        HitCube(hit);
    }
}

// Covers a cube met as a solid contact; the active check stops a bullet already spent in
// OnTriggerEnter from hitting again.
void NormalBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (gameObject()->activeInHierarchy() && collision.gameObject && collision.gameObject->CompareTag("Cube"))
        HitCube(collision.gameObject);
}

void NormalBullet::HitCube(engine::GameObject* cube) {
    RecycleSelf();
    // Replaces the cube's velocity instead of adding to it, so repeated hits do not build up
    // speed. Kinematic cubes are left alone.
    if (engine::Rigidbody* body = cube->GetComponent<engine::Rigidbody>(); body && !body->isKinematic)
        body->SetVelocity(impactForce);
    // PlayEffect takes x and y from this bullet after it was recycled, so RecycleSelf must leave
    // the transform readable and in place.
    PlayEffect(Crowd::GameData().CubeEffect, cube->transform()->position().z - 0.5f);
    if (CrowdHost* host = CrowdHost::Current()) host->DamageCube(cube, CubeDamage(mDamage));
}

void NormalBullet::PlayEffect(const std::shared_ptr<engine::Prefab>& effect, float z) {
    if (!effect) return;
    engine::GameObject* spawned = Crowd::Spawn(effect, Crowd::GameData().EffectParent.Get());
    if (!spawned) return;
    const engine::Vector3 here = transform()->position();
    // Placed while still inactive, so the effect does not start at its old position.
    spawned->transform()->SetPosition({here.x, here.y, z});
    spawned->SetActive(true);
}

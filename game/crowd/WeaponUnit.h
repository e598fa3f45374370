// One soldier's gun: fires pooled bullets from its fire point at a fixed interval while switched
// on. Guns make no sound of their own; the crowd's WeaponSoundUnit plays the strongest gun's clip.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/resources/TypeBuilderFwd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Prefab;
}  // namespace engine

class WeaponUnit : public engine::Component {
public:
    std::int32_t mID = 0;
    /// Damage of each bullet: the soldier's number times the damage level.
    std::int32_t mDamage = 0;
    /// The firing sound the crowd plays for its strongest gun.
    std::shared_ptr<engine::AudioClip> mSound;
    std::string mIdleFireAniParameterName;
    std::string mRunAniParameterName;
    /// Where bullets start and which way they face: the model's fire point.
    engine::Ref<engine::Transform> FirePosition;
    std::shared_ptr<engine::Prefab> bulletobj;

    void OnEnable() override;
    void Update() override;

    /// Refreshes the interval from the player's fire-rate upgrade.
    void ShootSpeed();
    /// Refreshes the interval and fires at once, then on every interval.
    void StartShoot();
    /// Refreshes the interval and switches firing on after `time` seconds.
    void StartShoot(float time);
    /// Switches firing on with the first shot due at once, keeping the interval.
    void BeginShoot();
    void StopShoot() { _beginShoot = false; }
    /// Seconds until the next shot would be due.
    [[nodiscard]] float GetNextTime() const;

    [[nodiscard]] bool IsShooting() const { return _beginShoot; }
    [[nodiscard]] float Interval() const { return _shootSpeed; }

    static void Reflect(engine::TypeBuilder<WeaponUnit>& type);

private:
    engine::Routine SetDelayTime(float time);
    void DoShoot();

    float _shootSpeed = 0.5f;  // seconds between two shots
    bool _beginShoot = false;
    float _time = 0;  // game time of the last shot
};

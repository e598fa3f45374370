// What the enemies need of the level they stand in: to hear that a zombie is gone, to hear when
// the crowd's soldiers or guns change, and where zombies walk off to once the level is over.
// The level controller implements it and hands it over while its scene is up; between levels
// there is none, and the enemies then only look after themselves.
#pragma once

#include "engine/event/Event.h"
#include "game/core/HostSlot.h"

namespace engine {
class Transform;
}
class Zombie;

class EnemyHost : public HostSlot<EnemyHost> {
public:
    virtual ~EnemyHost() = default;

    /// A zombie left the level: soldiers aiming at it pick another and the level checks
    /// whether it is won.
    virtual void ZombieRemoved(Zombie* zombie) = 0;
    /// Raised after the crowd was rebuilt with a new skin.
    [[nodiscard]] virtual engine::Event<>& CrowdRebuilt() = 0;
    /// Raised after every soldier changed its gun.
    [[nodiscard]] virtual engine::Event<>& GunsChanged() = 0;
    /// One of the points zombies leave the finish through; null when the level has none.
    [[nodiscard]] virtual engine::Transform* ExitPoint() const = 0;
};

// What the crowd needs of the level it runs in: the level controller, the generator's finish
// area, the zombies and the targets its bullets hit. The crowd declares it; the level controller
// implements it and hands it over while its scene is up (CrowdHost::Set), and tests hand over
// stand-ins. Without a level the crowd only looks after itself: nothing it would report is heard.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/HostSlot.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class RoleUnit;
class Zombie;

/// The level's effect templates and the parents spawned objects go under.
struct CrowdSceneData {
    std::shared_ptr<engine::Prefab> MergeEffect;
    std::shared_ptr<engine::Prefab> CubeEffect;
    std::shared_ptr<engine::Prefab> RoleTargetEffect;
    engine::Ref<engine::Transform> EffectParent;
    engine::Ref<engine::Transform> BulletParent;
};

class CrowdHost : public HostSlot<CrowdHost> {
public:
    virtual ~CrowdHost() = default;

    // ---- the level controller ----
    /// Takes a dead, dropped, infected or merged soldier out of the level.
    virtual void RemoveSoldier(RoleUnit* role) = 0;
    /// The road's end fire fight begins (zombies get their targets).
    virtual void OnIdleFire() = 0;
    /// A soldier at `position` was infected by `zombie`: a new zombie with that zombie's starting
    /// hit points takes its place.
    virtual void GeneratorZombie(const engine::Vector3& position, engine::GameObject* zombie) = 0;
    /// The level being played.
    [[nodiscard]] virtual int LevelID() const = 0;
    /// World x of the road's left and right edges; a soldier beyond them falls off.
    [[nodiscard]] virtual float LeftBoundary() const = 0;
    [[nodiscard]] virtual float RightBoundary() const = 0;
    /// The level's effect templates and parents.
    [[nodiscard]] virtual CrowdSceneData GameData() const = 0;

    // ---- the finish area ----
    /// Adds the firing positions of the finish area to `out` (the caller keeps one list, so
    /// the road's end allocates nothing).
    virtual void PlayerPoint(std::vector<engine::Transform*>& out) const = 0;
    /// What the crowd faces when it celebrates; null for nothing.
    [[nodiscard]] virtual engine::Transform* IdleLookTarget() const = 0;

    // ---- the enemies and the targets bullets hit ----
    /// A random live zombie, or null.
    [[nodiscard]] virtual Zombie* GetZombie() const = 0;
    [[nodiscard]] virtual engine::Transform* ZombieTransform(Zombie* zombie) const = 0;
    /// Live zombies of the level.
    [[nodiscard]] virtual int ZombieCount() const = 0;
    /// Damages the zombie on `enemy` unless it is dying.
    virtual void DamageZombie(engine::GameObject* enemy, int damage) = 0;
    /// Damages the soldier target on `obstacle`; false when it has none or it has already
    /// shattered.
    virtual bool DamageRoleTarget(engine::GameObject* obstacle, int damage) = 0;
    virtual void DamageCube(engine::GameObject* cube, int damage) = 0;
};

// What the crowd reaches in the level and among the enemies: the level controller and generator,
// the zombies and targets its bullets hit, and the coin flight. The level installs them when its
// scene starts; tests install recorders. Every hook has a safe behaviour when unset, written
// beside it. Pools and sound are reached directly (GamePools, SoundManager) through the calls in
// the Crowd namespace below.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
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

struct CrowdLinks {
    // ---- level controller ----
    /// Takes a dead, dropped, infected or merged soldier out of the level; unset: the crowd
    /// manager of the scene removes it.
    std::function<void(RoleUnit*)> RemoveSoldier;
    /// The road's end fire fight begins (zombies get their targets); unset: nothing.
    std::function<void()> OnIdleFire;
    /// A random live zombie, or null; unset: none.
    std::function<Zombie*()> GetZombie;
    /// The transform of a zombie; unset: none.
    std::function<engine::Transform*(Zombie*)> ZombieTransform;
    /// Live zombies of the level; unset: 0.
    std::function<int()> ZombieCount;
    /// A soldier at `position` was infected by `zombie`: a new zombie with that zombie's starting
    /// hit points takes its place; unset: nothing.
    std::function<void(const engine::Vector3& position, engine::GameObject* zombie)> GeneratorZombie;
    /// The level id of the level manager; unset: the saved scene level.
    std::function<int()> LevelID;
    /// World x of the road's left and right edges; unset: -5.5 and 5.5.
    std::function<float()> LeftBoundary;
    std::function<float()> RightBoundary;
    /// The level's effect templates and parents; unset: none (effects are skipped, bullets go to
    /// the scene root).
    std::function<CrowdSceneData()> GameData;

    // ---- level generator ----
    /// Adds the firing positions of the finish area to `out` (the caller keeps one list, so
    /// the road's end allocates nothing); unset: none.
    std::function<void(std::vector<engine::Transform*>& out)> PlayerPoint;
    /// What the crowd faces when it celebrates; unset: none.
    std::function<engine::Transform*()> IdleLookTarget;

    // ---- enemies and targets hit by bullets ----
    /// Damages the zombie on `enemy` unless it is dying; unset: nothing.
    std::function<void(engine::GameObject* enemy, int damage)> DamageZombie;
    /// Damages the soldier target on `obstacle`; false when it has none or it has already
    /// shattered; unset: false.
    std::function<bool(engine::GameObject* obstacle, int damage)> DamageRoleTarget;
    /// Damages the cube; unset: nothing.
    std::function<void(engine::GameObject* cube, int damage)> DamageCube;

    /// The installed links.
    static CrowdLinks& Get();
    static void Set(CrowdLinks links);
};

/// The calls the crowd makes, each falling back on the unset behaviour.
namespace Crowd {
void RemoveSoldier(RoleUnit* role);
[[nodiscard]] int LevelID();
[[nodiscard]] CrowdSceneData GameData();
/// An inactive instance of `prefab` under `parent`, from the gameplay pools (a fresh instance
/// when there are none, as in a bare test scene).
[[nodiscard]] engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent);
/// Returns a spawned object to its pool (destroys it when there are no pools).
void Despawn(engine::GameObject* object);
/// Plays a clip once through the sound manager; nothing for no clip.
void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
}  // namespace Crowd

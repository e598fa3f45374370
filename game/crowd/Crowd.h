// The calls the crowd makes of the level it runs in (through CrowdHost) and of the gameplay pools
// and sound. Without a level in play the level's part does nothing.
#pragma once

#include "game/crowd/CrowdHost.h"

#include <memory>

namespace engine {
class AudioClip;
}  // namespace engine

namespace Crowd {
/// Tells the level a soldier left the crowd.
void RemoveSoldier(RoleUnit* role);
/// The level being played; the player's saved level when none is.
[[nodiscard]] int LevelID();
/// The level's effect templates and parents; none (effects skipped, bullets under the scene
/// root) when no level is in play.
[[nodiscard]] CrowdSceneData GameData();
/// An inactive instance of `prefab` under `parent`, from the gameplay pools (a fresh instance
/// when there are none, as in a bare test scene).
[[nodiscard]] engine::GameObject* Spawn(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent);
/// Returns a spawned object to its pool (destroys it when there are no pools).
void Despawn(engine::GameObject* object);
/// Plays a clip once through the sound manager; nothing for no clip.
void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
}  // namespace Crowd

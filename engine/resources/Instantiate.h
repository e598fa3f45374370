// Making objects from prefabs and copying live object trees. The whole tree is built and every
// field bound inside one world construction, so Awake and OnEnable run afterwards, in tree order,
// and already see their fields and their children.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Prefab.h"

#include <memory>
#include <vector>

namespace engine {

/// A new instance of `prefab` under `parent` (a root of the active scene when null); the root
/// keeps the prefab's local pose relative to its parent. Null, with an error, for a null prefab.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
/// Same, placed at a world position and rotation before it awakes.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// A copy of a live object and everything under it: name, tag, layer, active flags, local pose
/// and every registered component with its registered fields. References that point inside the
/// copied tree point to the copy's nodes; all others are kept. Components of unregistered types
/// are left out with an error.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Every root of `file` at once (a scene's roots), so that their fields may refer to each other.
std::vector<GameObject*> InstantiateRoots(const Prefab& file, Transform* parent = nullptr);

}  // namespace engine

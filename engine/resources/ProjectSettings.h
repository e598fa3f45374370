// The project's tables shared by every scene: tags, layers and which layers never meet in the
// physics world, read from assets/ProjectSettings.json at start-up.
#pragma once

namespace engine {

/// Reads ProjectSettings.json under the asset root into the current world's tag and layer
/// tables. "Untagged" and "Default" are always present, first. False, with an error, when the
/// file is missing or malformed; the tables then keep what they had. "ignoreLayerCollisions"
/// lists [layer, layer] pairs whose colliders neither touch nor trigger each other; every other
/// pair collides.
bool LoadProjectSettings();

}  // namespace engine

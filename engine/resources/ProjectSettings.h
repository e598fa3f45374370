// The project's tables shared by every scene: tags and layers, read from
// assets/ProjectSettings.json at start-up.
#pragma once

namespace engine {

/// Reads ProjectSettings.json under the asset root into the current world's tag and layer
/// tables. "Untagged" and "Default" are always present, first. False, with an error, when the
/// file is missing or malformed; the tables then keep what they had.
bool LoadProjectSettings();

}  // namespace engine

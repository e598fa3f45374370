// A scene file, assets/Scenes/NAME.json: its root nodes in the prefab format and its settings,
//
//     { "settings": { "fog": true, "fogColor": "#9FC7E8" },
//       "roots": [ { "name": "Main", "components": [ ... ] }, { "name": "UIRoot" } ] }
//
// or just the list of roots. Roots may refer to each other's nodes as "/Main/Child".
#pragma once

#include "engine/resources/Prefab.h"
#include "engine/scene/SceneSettings.h"

namespace engine {

class SceneAsset final : public Asset {
public:
    Prefab content;  // the roots, and the file name for messages
    SceneSettings settings;
};

/// Makes scenes loadable (engine::RegisterTypes).
void RegisterSceneAssets();

}  // namespace engine

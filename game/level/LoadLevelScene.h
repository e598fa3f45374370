// The switch to the level scene "Game": a routine on the persistent "Main" (so it survives the
// scene it replaces) shows the loading view, loads the scene, drops unused assets and hands
// over to the new scene's generator.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

#include <functional>

class LoadLevelScene : public Singleton<LoadLevelScene> {
public:
    using Action = std::function<void()>;

    /// Starts loading level `index`; `CallBack` runs once its road is built. The loading view is
    /// already shown when this returns.
    void LoadLevelAsync(int index, Action CallBack);
    engine::Routine LoadLevel(int index, Action CallBack);
};

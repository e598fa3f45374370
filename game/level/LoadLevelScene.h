// The switch to the level scene "Game": a routine on the persistent "Main" (so it survives the
// scene it replaces) shows the loading view, loads the scene, drops unused assets and hands
// over to the new scene's generator. The work is spread over the frames behind the loading view,
// and the view stays up until the level is built and prepared for play, so that nothing of a
// half-built level can be pressed or set running. Road segments once parsed are kept for the
// next levels.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Prefab;
}

class LoadLevelScene : public Singleton<LoadLevelScene> {
public:
    using Action = std::function<void()>;

    /// Starts loading level `index`; `CallBack` runs once its road is built. The loading view is
    /// already shown when this returns. A load started while another runs takes over from it.
    void LoadLevelAsync(int index, Action CallBack);
    engine::Routine LoadLevel(int index, Action CallBack);

    /// What the level load is doing this frame ("" when none runs), for reports of slow frames.
    [[nodiscard]] std::string_view Step() const;
    /// Keeps a parsed road segment across levels, so that unloading unused assets leaves it.
    void Keep(const std::shared_ptr<engine::Prefab>& segment);

private:
    std::string_view _step;
    unsigned _load = 0;  // the load under way; an older routine that sees a newer one stops
    std::vector<std::shared_ptr<engine::Prefab>> _kept;
};

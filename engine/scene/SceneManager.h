// Loads scenes from their JSON files. A single-mode load finishes on a later frame and
// destroys every object that is not persistent.
#pragma once

namespace engine {

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    [[nodiscard]] static SceneManager& Current();

    /// End of frame: carries out a pending load.
    void ProcessPending();
};

}  // namespace engine

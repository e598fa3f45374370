// Loads scenes from their files (assets/Scenes/NAME.json, see SceneAsset.h). A single-mode load
// replaces every object that is not persistent; an asynchronous load is carried out at the end
// of a frame, when no game code is on the stack, so the old scene runs to the end of the frame
// it was asked in.
#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/scene/SceneSettings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneAsset;

enum class LoadSceneMode {
    Single,    // destroys every object that is not persistent and makes the new scene active
    Additive,  // adds the scene's objects; the active scene stays as it was
};

/// A loaded scene: its name and its index in the world.
struct Scene {
    std::string name;
    int index = -1;
    [[nodiscard]] bool IsValid() const { return index >= 0; }
};

/// The progress of a scene load; it completes whether or not the scene could be loaded.
class SceneLoadOperation final : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
    /// True once completed without loading anything (no such scene, or a broken file).
    [[nodiscard]] bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    bool failed_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    [[nodiscard]] static SceneManager& Current();

    /// Loads the scene at the end of the current frame. The operation converts to an
    /// AsyncOperationPtr for routines that wait on it.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads the scene at once; for start-up, outside the frame loop. False when it cannot.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    [[nodiscard]] Scene GetActiveScene() const;
    /// Settings of the scene loaded last in single mode; game code may change them.
    [[nodiscard]] SceneSettings& settings() { return settings_; }

    /// End of frame: carries out the loads asked for so far.
    void ProcessPending();

private:
    struct Request {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    bool Carry(const std::string& name, LoadSceneMode mode);

    std::vector<Request> pending_;
    std::vector<int> loaded_;  // world indices of the scenes this manager loaded
    std::shared_ptr<SceneAsset> activeAsset_;  // kept so reloading the same level needs no parse
    SceneSettings settings_;
};

}  // namespace engine

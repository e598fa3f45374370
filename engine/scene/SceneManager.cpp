/*
 * Carries out scene loads in the current world, either at once or from a queue drained by
 * ProcessPending. Both ways end in Carry, which loads the asset first, so a failure there leaves
 * the world's scenes as they were. It then adds and activates the new scene, removes the old ones
 * in single mode, and instantiates the roots. A manager has to exist before Current is called; the
 * one constructed last is the current one.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneAsset.h"

#include <algorithm>

namespace engine {

namespace {
SceneManager* gCurrent = nullptr;
}

SceneManager::SceneManager() { gCurrent = this; }
SceneManager::~SceneManager() {
    if (gCurrent == this) gCurrent = nullptr;
}
SceneManager& SceneManager::Current() { return *gCurrent; }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>(name);
    pending_.push_back({std::move(name), mode, operation});
    return operation;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return Carry(std::string(name), mode); }

Scene SceneManager::GetActiveScene() const {
    const World& world = World::Current();
    return {world.SceneName(world.activeScene()), world.activeScene()};
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Loads asked for by the new scenes' Awake wait for the next frame.
    std::vector<Request> requests;
    // Swapping leaves pending_ empty, so a load requested while these run is queued without
    // disturbing the loop's iterators.
    requests.swap(pending_);
    for (Request& request : requests) {
        // The result is stored before Complete, so whoever sees the operation done can already
        // read failed().
        request.operation->failed_ = !Carry(request.name, request.mode);
        request.operation->Complete();
    }
}

bool SceneManager::Carry(const std::string& name, LoadSceneMode mode) {
    const std::string path = "Scenes/" + name;
    if (!Resources::Exists<SceneAsset>(path)) {
        Log::Error("SceneManager: there is no scene \"{}\" (no {}.json under {}); nothing was unloaded", name, path,
                   Resources::Root().string());
        return false;
    }
    std::shared_ptr<SceneAsset> asset = Resources::Load<SceneAsset>(path);
    if (!asset) {
        Log::Error("SceneManager: the scene \"{}\" could not be loaded; nothing was unloaded", name);
        return false;
    }

    World& world = World::Current();
    const int index = world.AddScene(name);
    const int previousActive = world.activeScene();
    // The new scene is active before the old ones go, so whatever their OnDestroy creates lands in it.
    world.SetActiveScene(index);
    if (mode == LoadSceneMode::Single) {
        std::vector<int> doomed;
        doomed.swap(loaded_);
        // Scenes this manager did not load are found through their roots. With loaded_ {1, 2}, new
        // index 3 and a non-persistent root in scene 4, scenes 1, 2 and 4 are removed and loaded_
        // ends as {3}.
        for (GameObject* root : world.Roots())
            if (root->sceneIndex() != World::kPersistentScene && root->sceneIndex() != index &&
                std::find(doomed.begin(), doomed.end(), root->sceneIndex()) == doomed.end())
                doomed.push_back(root->sceneIndex());
        for (int scene : doomed) world.RemoveScene(scene);
        settings_ = asset->settings;
        settings_.Apply();
        activeAsset_ = asset;
    }
    loaded_.push_back(index);
    InstantiateRoots(asset->content);
    // The scene's camera arrives with the roots just instantiated, so the background has to wait
    // until after them.
    if (mode == LoadSceneMode::Single) settings_.ApplyBackground();
    if (mode == LoadSceneMode::Additive) world.SetActiveScene(previousActive);
    return true;
}

}  // namespace engine

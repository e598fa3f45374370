// Owns every game object, keeps the per-frame callback lists in creation order, and sweeps
// destroyed objects at the end of the frame. Scene index 0 is the persistent scene; loaded
// scenes get the following indices.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/UpdateList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;

/// Told when components stop running, so routines and delayed calls of their owner end.
class LifecycleListener {
public:
    virtual ~LifecycleListener() = default;
    /// The component was disabled; `objectDeactivated` when its object left the active tree.
    virtual void OnComponentDisabled(Component* component, bool objectDeactivated) = 0;
    virtual void OnComponentDestroyed(Component* component) = 0;
};

class World {
public:
    static constexpr int kPersistentScene = 0;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Current();
    [[nodiscard]] static bool HasCurrent();

    // ---- frame phases (called by Application in frame order) ----
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    /// Frees everything destroyed this frame, children first, calling OnDisable/OnDestroy.
    void FlushDestroyed();
    void BroadcastQuit();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // ---- objects ----
    [[nodiscard]] const std::vector<GameObject*>& Roots() const { return roots_; }
    /// Room for `count` root objects, so that objects made or detached during play to stand
    /// on their own take no allocation.
    void ReserveRoots(std::size_t count) { roots_.reserve(count); }
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    /// Destroys every object of the scene at once (scene unload); OnDestroy runs for each.
    void DestroySceneObjects(int sceneIndex);
    void DestroyAll();

    // ---- scenes ----
    int AddScene(std::string name);
    void RemoveScene(int sceneIndex);
    [[nodiscard]] int activeScene() const { return activeScene_; }
    void SetActiveScene(int sceneIndex) { activeScene_ = sceneIndex; }
    [[nodiscard]] const std::string& SceneName(int sceneIndex) const;
    [[nodiscard]] int FindScene(std::string_view name) const;

    // ---- construction: while open, new components wait for Activate() to be awoken ----
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction() { --constructionDepth_; }
    [[nodiscard]] bool Constructing() const { return constructionDepth_ > 0; }
    /// Runs Awake / OnEnable for a finished tree that is active in the hierarchy.
    void Activate(GameObject* root);

    // ---- tags and layers ----
    void SetTagsAndLayers(std::vector<std::string> tags, std::vector<std::string> layers);
    [[nodiscard]] bool IsKnownTag(std::string_view tag) const;
    /// Layer index by name, -1 when unknown.
    [[nodiscard]] int LayerIndex(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& Layers() const { return layers_; }

    void AddLifecycleListener(LifecycleListener* listener) { listeners_.push_back(listener); }
    void RemoveLifecycleListener(LifecycleListener* listener);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct SceneSlot {
        std::string name;
        bool used = false;
    };

    void Register(GameObject* object);
    void RegisterComponent(Component* component);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void PropagateActive(GameObject* object, bool parentActive);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component, bool byDeactivation);
    void AwakeAndEnable(Component* component);
    void MarkDestroying(GameObject* object);
    void FreeObject(GameObject* object);
    void FreeComponent(Component* component);
    template <typename Fn>
    void RunList(UpdateList& list, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    UpdateList updateList_, lateUpdateList_, fixedUpdateList_;
    std::vector<Ref<Component>> startQueue_;
    std::uint64_t nextOrder_ = 0;  // creation number of the next component
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // The outermost FlushDestroyed's working copies of the two queues.
    std::vector<GameObject*> flushObjects_;
    std::vector<Component*> flushComponents_;
    bool flushing_ = false;
    int constructionDepth_ = 0;
    std::vector<SceneSlot> scenes_;
    int activeScene_ = kPersistentScene;
    std::vector<std::string> tags_, layers_;
    std::vector<LifecycleListener*> listeners_;
};

}  // namespace engine

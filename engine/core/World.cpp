/*
 * Runs the life of components and game objects from registration to freeing. A new component gets
 * a creation number and is awoken and enabled at once or, while construction is open, when
 * Activate walks the finished tree; it then sits in the per-frame lists its callbacks ask for. The
 * frame phases walk those lists but pass over a component until RunStart has called its Start.
 * Destruction takes two steps: a request marks and queues, and FlushDestroyed later runs the
 * handlers and frees the memory. Handlers may call back into the world, so flags such as
 * `enableCalled_` change before the callback runs.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World() {
    // Slot 0 must be the persistent scene: AddScene looks for free slots from 1 on, and
    // RemoveScene refuses index 0.
    scenes_.push_back({"DontDestroyOnLoad", true});
    tags_ = {"Untagged"};
    layers_ = {"Default"};
    gCurrent = this;
}

World::~World() {
    // Objects go while `gCurrent` still points here, so OnDestroy handlers can still reach the
    // world through Current().
    DestroyAll();
    if (gCurrent == this) gCurrent = nullptr;
}

// Dereferences without a check, so HasCurrent() must be true.
World& World::Current() { return *gCurrent; }
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- registration

namespace {
// The outermost sweep's sorted copy of its queue, kept like its other buffers.
std::vector<GameObject*>& SortedFlush() {
    static std::vector<GameObject*> sorted;
    return sorted;
}
}  // namespace

void World::Register(GameObject* object) {
    // The object's own position in `objects_` lets FreeObject remove it without a search; whatever
    // moves an entry has to update it.
    object->worldIndex_ = objects_.size();
    objects_.emplace_back(object);
    // Never more objects are queued for destruction than live: the queues grow with the world,
    // while objects are made, so that destroying one later allocates nothing.
    if (destroyQueue_.capacity() < objects_.capacity()) {
        destroyQueue_.reserve(objects_.capacity());
        flushObjects_.reserve(objects_.capacity());
        SortedFlush().reserve(objects_.capacity());
    }
}

void World::RegisterComponent(Component* component) {
    component->order_ = nextOrder_++;
    // With construction open nothing is awoken here; the component waits for Activate, when the
    // whole tree exists.
    if (!Constructing() && component->gameObject_->activeInHierarchy_) AwakeAndEnable(component);
}

void World::AddRoot(GameObject* object) {
    // Only this call stamps the scene, and it takes the active one at that moment.
    // DestroySceneObjects goes by the stamp of the root, whatever the children carry.
    object->sceneIndex_ = activeScene_;
    roots_.push_back(object);
}

void World::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
}

// ---------------------------------------------------------------- activation

void World::AwakeAndEnable(Component* c) {
    if (c->IsDestroying()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->enableCalled_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    // Set, along with the list entries below, before OnEnable: a handler that disables its own
    // component then takes the full path through DisableComponent and is unlisted again.
    c->enableCalled_ = true;
    const auto cb = c->callbacks_;
    if (cb.update) updateList_.Add(c, c->order_);
    if (cb.lateUpdate) lateUpdateList_.Add(c, c->order_);
    if (cb.fixedUpdate) fixedUpdateList_.Add(c, c->order_);
    // A component switched off and on before its Start is queued twice; RunStart skips the second
    // entry because `started_` is set by then.
    if (!c->started_) startQueue_.emplace_back(c);
    c->OnEnable();
}

void World::DisableComponent(Component* c, bool byDeactivation) {
    if (!c->enableCalled_) {
        // A disabled component's routines still belong to its object and stop with it.
        if (byDeactivation && c->awoken_)
            for (auto* listener : listeners_) listener->OnComponentDisabled(c, true);
        return;
    }
    // Cleared first, so a repeated disable from inside OnDisable cannot call OnDisable again.
    // `started_` stays as it is: enabling the component later does not run Start a second time.
    c->enableCalled_ = false;
    const auto cb = c->callbacks_;
    if (cb.update) updateList_.Remove(c->order_);
    if (cb.lateUpdate) lateUpdateList_.Remove(c->order_);
    if (cb.fixedUpdate) fixedUpdateList_.Remove(c->order_);
    c->OnDisable();
    for (auto* listener : listeners_) listener->OnComponentDisabled(c, byDeactivation);
}

void World::Activate(GameObject* root) {
    if (!root->activeInHierarchy_) return;
    // Index loops: Awake may add components or children.
    for (std::size_t i = 0; i < root->components_.size(); ++i) {
        Component* c = root->components_[i].get();
        if (!root->activeInHierarchy_) return;
        AwakeAndEnable(c);
    }
    auto& children = root->transform_->children_;
    for (std::size_t i = 0; i < children.size(); ++i) Activate(children[i]->gameObject());
}

void World::PropagateActive(GameObject* object, bool parentActive) {
    const bool now = parentActive && object->activeSelf_;
    // An unchanged result ends the walk, since the children depend on this object only through its
    // `activeInHierarchy_`. Switching on an object under an inactive parent gives false as before,
    // and its subtree is left alone.
    if (now == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = now;
    if (now && !Constructing()) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            // An earlier component's Awake or OnEnable may have switched the object off; the rest
            // must not be awoken then.
            if (!object->activeInHierarchy_) return;
            AwakeAndEnable(object->components_[i].get());
        }
    } else if (!now) {
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            DisableComponent(object->components_[i].get(), true);
    }
    auto& children = object->transform_->children_;
    // Passes the flag as it stands now rather than `now`, because the callbacks above may have
    // changed it.
    for (std::size_t i = 0; i < children.size(); ++i) PropagateActive(children[i]->gameObject(), object->activeInHierarchy_);
}

// ---------------------------------------------------------------- frame phases

template <typename Fn>
void World::RunList(UpdateList& list, Fn&& fn) {
    // Components created during the walk join next frame.
    list.Walk(nextOrder_, [&fn](Component* c) {
        // A component enabled after this frame's RunStart is already listed, but must not get an
        // update before its Start.
        if (c->started_ && !c->IsDestroying()) fn(c);
    });
}

void World::RunFixedUpdate() {
    RunList(fixedUpdateList_, [](Component* c) { c->FixedUpdate(); });
}

void World::RunStart() {
    // Components enabled by a Start are started in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        // Entries dropped here are not lost: a component that is disabled before its Start is
        // queued again by EnableComponent, as `started_` is still false.
        if (!c || c->started_ || !c->enableCalled_ || c->IsDestroying()) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void World::RunUpdate() {
    RunList(updateList_, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
    RunList(lateUpdateList_, [](Component* c) { c->LateUpdate(); });
}

// ---------------------------------------------------------------- destruction

void World::RequestDestroy(GameObject* object) {
    // Refusing marked objects keeps each object in the queue at most once, which the buffer sizes
    // reserved in Register count on.
    if (!object || object->IsDestroying()) return;
    // Marks the whole subtree but queues only its top; FreeObject takes the descendants along.
    MarkDestroying(object);
    destroyQueue_.push_back(object);
}

void World::RequestDestroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    if (component == component->gameObject_->transform_) {
        Log::Error("Destroying the transform of \"{}\" is not allowed; destroy the game object instead",
                   component->gameObject_->name());
        return;
    }
    component->destroying_ = true;
    component->gameObject_->transform_->NotifyWatcher(WatchedChange::Life);
    componentDestroyQueue_.push_back(component);
}

void World::MarkDestroying(GameObject* object) {
    object->destroying_ = true;
    for (auto& c : object->components_) c->destroying_ = true;
    object->transform_->NotifyWatcher(WatchedChange::Life);
    for (Transform* child : object->transform_->children_) MarkDestroying(child->gameObject());
}

void World::FreeComponent(Component* c) {
    // Disabling comes first so that OnDisable precedes OnDestroy. A component that was never
    // awoken gets neither, yet the listeners still hear of its end.
    DisableComponent(c, false);
    if (c->awoken_) c->OnDestroy();
    for (auto* listener : listeners_) listener->OnComponentDestroyed(c);
}

void World::FreeObject(GameObject* object) {
    // Children first, as they were created under their parent.
    while (!object->transform_->children_.empty()) {
        // The loop ends only because the nested call detaches the child from this very list.
        GameObject* child = object->transform_->children_.back()->gameObject();
        // A child attached after the tree was marked does not carry the flag yet.
        child->destroying_ = true;
        FreeObject(child);
    }
    // Only the handlers run here, last component first. The components stay allocated until the
    // object itself is deleted, so `transform_` is still usable below.
    for (auto it = object->components_.rbegin(); it != object->components_.rend(); ++it) FreeComponent(it->get());
    if (object->transform_->parent_) object->transform_->DetachFromParent();
    else RemoveRoot(object);

    const std::size_t index = object->worldIndex_;
    // Swap and pop: freeing index 2 of 5 moves the object at 4 into place 2 and sets its
    // `worldIndex_` to 2. The order of `objects_` is therefore not the creation order. The object
    // is held in `owned` so that its destructor runs once the list is consistent again.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    owned.reset();
}

void World::FlushDestroyed() {
    // Destroy calls made by OnDestroy handlers are flushed in the same pass. The outermost flush
    // works in kept buffers, so that a frame that destroys something allocates nothing; a
    // flush nested in a handler (a scene unloaded from OnDestroy) takes its own.
    std::vector<Component*> ownComponents;
    std::vector<GameObject*> ownObjects, ownSorted;
    const bool outermost = !flushing_;
    flushing_ = true;
    std::vector<Component*>& components = outermost ? flushComponents_ : ownComponents;
    std::vector<GameObject*>& objects = outermost ? flushObjects_ : ownObjects;
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        components.clear();
        // Swapping leaves the queue empty for requests made by handlers, which the outer loop
        // picks up on its next round.
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            GameObject* owner = c->gameObject_;
            if (owner->IsDestroying()) continue;  // freed with its object below
            FreeComponent(c);
            auto& list = owner->components_;
            // Searched for only after the handlers ran, as they may have changed the list; the
            // erase deletes the component.
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }
        objects.clear();
        objects.swap(destroyQueue_);
        // Looked up in a sorted copy: a level's pools queue thousands of objects at once.
        std::vector<GameObject*>& sorted = outermost ? SortedFlush() : ownSorted;
        sorted.assign(objects.begin(), objects.end());
        std::sort(sorted.begin(), sorted.end());
        for (GameObject* o : objects) {
            // A child whose ancestor is also queued is freed with it.
            bool queuedAncestor = false;
            // With A and its grandchild C both queued, C's climb finds A and leaves C to A's
            // FreeObject. Requesting A marks C, which cannot be queued afterwards, so in an
            // unchanged tree C stands before A and is looked at while it still exists. Entries of
            // `sorted` may already be freed and are only compared, not dereferenced.
            for (Transform* t = o->transform_->parent_; t && !queuedAncestor; t = t->parent_)
                queuedAncestor = std::binary_search(sorted.begin(), sorted.end(), t->gameObject());
            if (!queuedAncestor) FreeObject(o);
        }
    }
    components.clear();
    objects.clear();
    if (outermost) flushing_ = false;
}

void World::DestroySceneObjects(int sceneIndex) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_)
        if (root->sceneIndex_ == sceneIndex) doomed.push_back(root);
    for (GameObject* root : doomed) {
        // A root already marked was queued by an earlier request or is being freed by a running
        // flush; queueing it again would free it twice.
        if (!root->IsDestroying()) {
            MarkDestroying(root);
            destroyQueue_.push_back(root);
        }
    }
    // Flushes everything queued, including requests that have nothing to do with this scene.
    FlushDestroyed();
}

void World::DestroyAll() {
    // A copy, because freeing a root removes it from `roots_`. Objects of the persistent scene go
    // too.
    std::vector<GameObject*> doomed = roots_;
    for (GameObject* root : doomed)
        if (!root->IsDestroying()) {
            MarkDestroying(root);
            destroyQueue_.push_back(root);
        }
    FlushDestroyed();
}

void World::BroadcastQuit() {
    // Reaches disabled and inactive components as well. Indices are used since a handler may
    // create objects, which are appended and then visited too.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t j = 0; j < objects_[i]->components_.size(); ++j) objects_[i]->components_[j]->OnApplicationQuit();
}

void World::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t j = 0; j < objects_[i]->components_.size(); ++j)
            objects_[i]->components_[j]->OnApplicationPause(paused);
}

void World::BroadcastFocus(bool focused) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t j = 0; j < objects_[i]->components_.size(); ++j)
            objects_[i]->components_[j]->OnApplicationFocus(focused);
}

// ---------------------------------------------------------------- scenes

int World::AddScene(std::string name) {
    // The lowest free slot is reused: with 1 to 3 taken and 2 removed, the next scene gets 2. An
    // index kept after RemoveScene may thus come to mean another scene.
    for (std::size_t i = 1; i < scenes_.size(); ++i)
        if (!scenes_[i].used) {
            scenes_[i] = {std::move(name), true};
            return static_cast<int>(i);
        }
    scenes_.push_back({std::move(name), true});
    return static_cast<int>(scenes_.size() - 1);
}

void World::RemoveScene(int sceneIndex) {
    if (sceneIndex <= kPersistentScene || sceneIndex >= static_cast<int>(scenes_.size())) return;
    DestroySceneObjects(sceneIndex);
    // The slot is emptied, not erased, because objects hold scene indices that must not shift.
    scenes_[static_cast<std::size_t>(sceneIndex)] = {};
    // New roots are stamped with the active scene, so it must not stay on a freed slot.
    if (activeScene_ == sceneIndex) activeScene_ = kPersistentScene;
}

// Throws std::out_of_range for a bad index, negative ones included. The reference may dangle once
// AddScene grows the list.
const std::string& World::SceneName(int sceneIndex) const { return scenes_.at(static_cast<std::size_t>(sceneIndex)).name; }

int World::FindScene(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].used && scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- tags and layers

void World::SetTagsAndLayers(std::vector<std::string> tags, std::vector<std::string> layers) {
    // Replaces the built-in defaults as well. A layer's index is its position in the list, so
    // another order gives the names other indices.
    tags_ = std::move(tags);
    layers_ = std::move(layers);
}

bool World::IsKnownTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int World::LayerIndex(std::string_view name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

void World::RemoveLifecycleListener(LifecycleListener* listener) {
    // Drops every registration of the listener. It must not be called from a listener callback,
    // because the loops that notify are walking this same vector.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace engine

/*
 * Builds game objects, links them into the transform tree and looks them up by path or tag.
 * Creation runs through InstallTransform, which registers the object with the current World before
 * its transform, so a World must exist first. Activation and destruction are only requested here:
 * the World carries them out. Lookups walk the World's roots and return null when nothing active
 * matches.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* object = new GameObject(std::move(name));
    object->InstallTransform(std::make_unique<Transform>(), parent);
    return object;
}

// The raw pointer is taken before ownership moves into components_, and the transform names itself
// as its own transform. Parent links and the active flag are set before the transform is
// registered as a component.
void GameObject::InstallTransform(std::unique_ptr<Transform> transform, Transform* parent) {
    World& world = World::Current();
    world.Register(this);
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->transform_ = transform_;
    components_.push_back(std::move(transform));
    if (parent) {
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
        activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        world.AddRoot(this);
        activeInHierarchy_ = true;
    }
    world.RegisterComponent(transform_);
}

// Back-links are filled in before registration, so the World never receives a component without
// its object.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component, Component::Callbacks callbacks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    c->callbacks_ = callbacks;
    components_.push_back(std::move(component));
    World::Current().RegisterComponent(c);
    return c;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform_->NotifyWatcher(WatchedChange::Layer);  // physics filters pairs by layer
}

void GameObject::SetTag(std::string_view tag) {
    if (!World::Current().IsKnownTag(tag)) {
        Log::Error("Tag \"{}\" is not defined in the project's tag table (object \"{}\")", tag, name_);
        return;
    }
    tag_ = std::string(tag);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // A root counts as having an active parent. Under an inactive parent, activeSelf_ still
    // changes but false is passed on.
    const bool parentActive = transform_->parent_ ? transform_->parent_->gameObject()->activeInHierarchy_ : true;
    World::Current().PropagateActive(this, parentActive);
}

int GameObject::sceneIndex() const { return transform_->root()->gameObject()->sceneIndex_; }

GameObject* GameObject::Find(std::string_view path) {
    const bool absolute = !path.empty() && path.front() == '/';
    if (absolute) path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // "/Root/Child/Leaf" splits into "Root" and "Child/Leaf"; without a slash the whole path is
    // the root name and the rest is empty.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : World::Current().Roots()) {
        if (root->IsDestroying()) continue;
        if (root->name_ == rootName) {
            if (rest.empty()) {
                if (root->activeInHierarchy_) return root;
                // An inactive match doesn't end the search, since a later root may share the name.
                continue;
            }
            if (Transform* t = root->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_)
                return t->gameObject();
        }
        // A relative path is also tried whole beneath this root, so a descendant here wins over a
        // later root of that name.
        if (!absolute && root->activeInHierarchy_) {
            if (Transform* t = root->transform_->Find(path); t && t->gameObject()->activeInHierarchy_)
                return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* root : World::Current().Roots()) {
        if (!root->activeInHierarchy_) continue;
        std::vector<Transform*> stack{root->transform_};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* o = t->gameObject();
            // Skipping here drops the whole subtree, as its children are never pushed.
            if (!o->activeInHierarchy_ || o->IsDestroying()) continue;
            if (o->tag_ == tag) return o;
            // Pushed in reverse so that the first child is popped first: the search is depth-first
            // in sibling order.
            for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}

void Destroy(GameObject* object) {
    if (object) World::Current().RequestDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Current().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    if (root != object->transform())
        Log::Warning("DontDestroyOnLoad on \"{}\", which is not a root: its root \"{}\" is kept instead", object->name(),
                     root->gameObject()->name());
    // Marking the root is enough, because sceneIndex() reads the root's value for every
    // descendant.
    root->gameObject()->sceneIndex_ = World::kPersistentScene;
}

}  // namespace engine

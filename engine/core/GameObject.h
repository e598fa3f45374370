// A named node of the scene: a transform, a tag, a layer, an active flag and components.
// Game objects are owned by the world; code keeps `Ref`s to them, never owning pointers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class GameObject final : public Object {
public:
    /// Creates an active object under `parent` (a root of the active scene when null).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Same, with a transform of a derived type (the UI's rect transform).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] Transform* transform() const { return transform_; }

    [[nodiscard]] const std::string& tag() const { return tag_; }
    /// Sets the tag; an unknown tag is logged as an error and ignored.
    void SetTag(std::string_view tag);
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    /// Index of the scene the object belongs to (its root's); see World.
    [[nodiscard]] int sceneIndex() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds an already constructed component (used by the prefab registry).
    Component* AddComponentInstance(std::unique_ptr<Component> component, Component::Callbacks callbacks);

    /// "/Root/Child" from a scene root, or "Name/Child" searched among all roots.
    [[nodiscard]] static GameObject* Find(std::string_view path);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);
    void InstallTransform(std::unique_ptr<Transform> transform, Transform* parent);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int sceneIndex_ = 0;  // meaningful on roots
    std::size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Marks an object (and everything under it) for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Moves a root object into the persistent scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- templates ----

template <typename TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    auto* object = new GameObject(std::move(name));
    object->InstallTransform(std::make_unique<TTransform>(), parent);
    return object;
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AddComponentInstance(std::move(component), CallbacksOf<T>()));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) child->gameObject()->GetComponentsInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : World::Current().Roots())
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : World::Current().Roots()) root->GetComponentsInChildren(out, includeInactive);
    return out;
}

}  // namespace engine

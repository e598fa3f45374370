/*
 * Turns a compiled prefab into live objects and copies live object trees, both in two passes: the
 * whole tree is created first and field values are set afterwards, because a field may name a node
 * that comes later in the tree. For prefabs, PrefabBuilder::Build creates objects and queues their
 * fields, and Bind reads the queue through a BindReader that resolves node paths on the live tree.
 * For copies, Cloner::Clone records original-to-copy pairs and CopyFields uses them to redirect
 * references. Both routes work between BeginConstruction and EndConstruction, and ActivateRoots
 * comes last, once poses and fields are in place.
 */
#include "engine/resources/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace engine {

namespace {

/// The instantiated roots of one file: node paths in that file resolve within them.
struct FileScope {
    const std::string* file;
    // A root is added after its subtree is built, so the list is complete only by the time Bind
    // runs.
    std::vector<GameObject*> roots;
};

// Field values of one component or transform, queued by Build for Bind. The values and the path
// point into the compiled prefab and the scope points into the builder, so both must outlive Bind.
struct PendingFields {
    Component* owner;
    const TypeInfo* type;
    const std::vector<PrefabField>* fields;
    GameObject* node;
    const std::string* nodePath;
    const FileScope* scope;
};

// Takes the first match when siblings share a name, passing over objects that are being destroyed.
GameObject* ChildNamed(GameObject* node, std::string_view name) {
    for (Transform* child : node->transform()->children())
        if (child->name() == name && !child->IsDestroying()) return child->gameObject();
    return nullptr;
}

/// Binds field values on the freshly built objects.
class BindReader final : public FieldReader {
public:
    BindReader(const PendingFields& pending, bool quiet) : FieldReader(true), pending_(pending) { quiet_ = quiet; }

protected:
    // A leading "/" starts at a root of the same file, anything else at the node that owns the
    // field. "/Root/Gun/Muzzle" gives the root name "Root" and leaves "Gun/Muzzle", which the loop
    // then takes one part at a time. An empty path or "." yields the starting node. On failure
    // `out` is left untouched.
    bool LocateNode(std::string_view path, GameObject*& out) override {
        const auto& roots = pending_.scope->roots;
        GameObject* at = pending_.node;
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            const auto slash = path.find('/');
            const std::string_view rootName = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            auto root = std::find_if(roots.begin(), roots.end(), [&](GameObject* r) { return r->name() == rootName; });
            if (root == roots.end()) return false;
            at = *root;
        }
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                // Climbing stops at the file's own roots, so a field of a nested prefab cannot
                // reach into the file around it even though its root has a live parent. It also
                // keeps parent() from being followed on a root that has none.
                if (std::find(roots.begin(), roots.end(), at) != roots.end()) return false;
                at = at->transform()->parent()->gameObject();
                continue;
            }
            at = ChildNamed(at, part);
            if (!at) return false;
        }
        out = at;
        return true;
    }
    bool DeclaresComponent(std::string_view, const std::function<bool(const TypeInfo&)>&) override { return false; }
    std::string Where() const override {
        return fmt::format("{}: node \"{}\": {}", *pending_.scope->file, *pending_.nodePath, pending_.type->name());
    }

private:
    // Refers to an element of the builder's queue, which stays put because Bind adds nothing to
    // it.
    const PendingFields& pending_;
};

class PrefabBuilder {
public:
    // Creates a node and its subtree, parents before children, and queues field values instead of
    // reading them. The queue keeps the address of `scope`, so pass one that lives in scopes_, not
    // a local.
    GameObject* Build(const PrefabNode& node, Transform* parent, const FileScope& scope) {
        GameObject* object = nullptr;
        if (node.nested) {
            // A nested prefab gets a scope of its own, so its paths resolve within its own file.
            // The outer node makes no second object: it takes the nested root and goes on
            // adjusting it below.
            FileScope& inner = scopes_.emplace_back(FileScope{&node.nested->file, {}});
            object = Build(node.nested->root(), parent, inner);
            inner.roots.push_back(object);
            if (!node.name.empty()) object->SetName(node.name);
        } else if (node.transformType) {
            object = node.transformType->CreateObject(node.name, parent);
        } else {
            object = GameObject::Create(node.name, parent);
        }
        // For a nested prefab, the outer node's settings land on top of what the inner build did.
        // Tag, layer and pose replace the inner ones when given, components are added beside them,
        // and transform fields are queued after the inner ones, so they are bound later and win.
        if (!node.tag.empty()) object->SetTag(node.tag);
        if (!node.layer.empty()) {
            // Looked up again because a file compiled without a current world had its layer names
            // accepted unchecked.
            const int layer = World::Current().LayerIndex(node.layer);
            if (layer >= 0) object->SetLayer(layer);
            else Log::Error("{}: node \"{}\": unknown layer \"{}\"", *scope.file, node.path, node.layer);
        }
        Transform* transform = object->transform();
        if (node.position) transform->SetLocalPosition(*node.position);
        if (node.rotation) transform->SetLocalEulerAngles(*node.rotation);
        if (node.scale) transform->SetLocalScale(*node.scale);
        if (!node.transformFields.empty())
            pending_.push_back({transform, node.EffectiveTransformType(), &node.transformFields, object, &node.path, &scope});
        for (const PrefabComponent& component : node.components) {
            Component* added = component.type->AddTo(*object);
            if (component.enabled && !*component.enabled) added->SetEnabled(false);
            if (!component.fields.empty())
                pending_.push_back({added, component.type, &component.fields, object, &node.path, &scope});
        }
        for (const PrefabNode& child : node.children) Build(child, transform, scope);
        // An unset value changes nothing, so a nested prefab's own active state holds unless the
        // outer node gives one.
        if (node.active) object->SetActive(*node.active);
        return object;
    }

    // Call once the whole tree is built and the scopes have their roots; earlier, a path could
    // name a node that does not exist yet. Values are set in queue order.
    void Bind() {
        for (const PendingFields& pending : pending_) {
            for (const PrefabField& f : *pending.fields) {
                // A value that failed its check at load time is read quietly, so its error is not
                // repeated for each instance.
                BindReader reader(pending, f.reported);
                FieldReader::Scope scope(reader, f.field->name());
                f.field->Read(static_cast<Component*>(pending.owner), f.value, reader);
            }
        }
    }

    FileScope& TopScope(const std::string& file) { return scopes_.emplace_back(FileScope{&file, {}}); }

private:
    std::deque<FileScope> scopes_;  // stable addresses: pending fields point at them
    std::vector<PendingFields> pending_;
};

void ActivateRoots(const std::vector<GameObject*>& roots) {
    World& world = World::Current();
    if (world.Constructing()) return;  // the enclosing construction activates its own tree
    for (GameObject* root : roots) world.Activate(root);
}

// The pose, when given, is in world space and is applied to each root alike. It is set before
// activation, so Awake already sees the final place.
std::vector<GameObject*> Build(const Prefab& file, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    World& world = World::Current();
    world.BeginConstruction();
    PrefabBuilder builder;
    FileScope& scope = builder.TopScope(file.file);
    // `scope` stays valid while nested prefabs append to the same deque, since emplace_back at its
    // end does not move existing elements.
    for (const PrefabNode& node : file.roots) scope.roots.push_back(builder.Build(node, parent, scope));
    for (GameObject* root : scope.roots) {
        if (position) root->transform()->SetPosition(*position);
        if (rotation) root->transform()->SetRotation(*rotation);
    }
    builder.Bind();
    world.EndConstruction();
    ActivateRoots(scope.roots);
    // Returned as a copy, because the scope is destroyed with the builder.
    return scope.roots;
}

// ---------------------------------------------------------------- cloning

class Cloner {
public:
    // First pass: copies the node, its components and its children, and notes each original with
    // its copy. Registered fields wait for CopyFields, as a reference may point to a node not
    // copied yet.
    GameObject* Clone(GameObject* original, Transform* parent) {
        Transform* from = original->transform();
        const TypeInfo* transformType = TypeRegistry::Of(*from);
        if (!transformType) {
            Log::Error("Instantiate: the transform of \"{}\" has an unregistered type; the copy gets a plain Transform",
                       from->Path());
            transformType = TypeRegistry::Find(typeid(Transform));
        }
        GameObject* copy = transformType->CreateObject(original->name(), parent);
        copy->SetLayer(original->layer());
        if (original->tag() != copy->tag()) copy->SetTag(original->tag());
        Transform* to = copy->transform();
        to->SetLocalPosition(from->localPosition());
        to->SetLocalRotation(from->localRotation());
        to->SetLocalScale(from->localScale());
        // Both the object and its transform are entered, since a field may refer to either.
        map_.Add(original, copy);
        map_.Add(from, to);
        pairs_.push_back({from, to, transformType});

        for (const auto& component : original->components()) {
            // The transform came with CreateObject, so adding it again here would duplicate it.
            if (component.get() == from || component->IsDestroying()) continue;
            const TypeInfo* type = TypeRegistry::Of(*component);
            if (!type) {
                const Component& unregistered = *component;
                Log::Error("Instantiate: a component of \"{}\" ({}) is not registered and is left out of the copy",
                           from->Path(), typeid(unregistered).name());
                continue;
            }
            Component* added = type->AddTo(*copy);
            if (!component->enabled()) added->SetEnabled(false);
            map_.Add(component.get(), added);
            pairs_.push_back({component.get(), added, type});
        }
        for (Transform* child : from->children())
            if (!child->IsDestroying()) Clone(child->gameObject(), to);
        if (!original->activeSelf()) copy->SetActive(false);
        return copy;
    }

    // Second pass, to be run after Clone has returned for the whole tree, when the map holds all
    // the copies. Example: a field pointing at a copied child moves to the child's copy, while one
    // pointing outside the tree finds no entry and keeps its target.
    void CopyFields() const {
        for (const auto& pair : pairs_)
            for (const auto& field : pair.type->fields())
                field->Copy(static_cast<Component*>(pair.from), static_cast<Component*>(pair.to), map_);
    }

private:
    struct Pair {
        Component* from;
        Component* to;
        const TypeInfo* type;
    };
    CloneMap map_;
    std::vector<Pair> pairs_;
};

// Shared by both copying overloads. A null or dying original is refused before construction
// begins, so no BeginConstruction is left without its end. Without a position or rotation, the
// copy keeps the original's local pose, now relative to `parent`.
GameObject* CloneTree(GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!original || original->IsDestroying()) {
        Log::Error("Instantiate: the object to copy is {}", original ? "being destroyed" : "null");
        return nullptr;
    }
    World& world = World::Current();
    world.BeginConstruction();
    Cloner cloner;
    GameObject* copy = cloner.Clone(original, parent);
    if (position) copy->transform()->SetPosition(*position);
    if (rotation) copy->transform()->SetRotation(*rotation);
    cloner.CopyFields();
    world.EndConstruction();
    ActivateRoots({copy});
    return copy;
}

}  // namespace

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is null");
        return nullptr;
    }
    // front() needs at least one root. Prefabs from LoadPrefab meet this, as that loader accepts a
    // single node object and compiles it to one root.
    return Build(*prefab, parent, nullptr, nullptr).front();
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is null");
        return nullptr;
    }
    return Build(*prefab, parent, &position, &rotation).front();
}

GameObject* Instantiate(GameObject* original, Transform* parent) { return CloneTree(original, parent, nullptr, nullptr); }

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return CloneTree(original, parent, &position, &rotation);
}

// Unlike the prefab overloads, this accepts a file with no roots and then returns an empty list.
std::vector<GameObject*> InstantiateRoots(const Prefab& file, Transform* parent) {
    return Build(file, parent, nullptr, nullptr);
}

}  // namespace engine

/*
 * Compiles prefab JSON into a tree of PrefabNode. The first pass walks the JSON from the top down,
 * loads nested prefabs on the way, looks up types and fields by name in TypeRegistry and stores
 * the field values unchecked. The second pass starts once all roots exist and tries the stored
 * values with a reader that binds nothing and answers node paths from the compiled tree. A mistake
 * inside a node is logged and that part skipped, so the rest of the file still compiles; a load
 * gives null for unreadable text, bad JSON or a top level that is not an object.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/JsonFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

namespace engine {

// A name written on the node wins over the nested root's, and the search goes on through prefabs
// that nest others. The result refers to a string inside this node or the nested prefab, so it
// must not outlive them.
const std::string& PrefabNode::EffectiveName() const {
    return name.empty() && nested ? nested->root().EffectiveName() : name;
}

// Falls back from the node's own type to the nested root's, then to the plain Transform.
const TypeInfo* PrefabNode::EffectiveTransformType() const {
    if (transformType) return transformType;
    if (nested) return nested->root().EffectiveTransformType();
    return TypeRegistry::Find(typeid(Transform));
}

namespace {

// A key that Node learns to read must be added here too, or it is reported as unknown although it
// takes effect.
constexpr std::array<std::string_view, 10> kNodeKeys{"name",          "prefab", "tag",        "layer",    "active",
                                                     "transformType", "rect",   "transform",  "components", "children"};

// ---------------------------------------------------------------- looking nodes up in a file

const PrefabNode* FindChild(const PrefabNode& node, std::string_view name) {
    // A nested prefab's own children come first, as they do once instantiated.
    if (node.nested)
        if (const PrefabNode* child = FindChild(node.nested->root(), name)) return child;
    // Comparing effective names lets a nameless child that nests a prefab be found by that
    // prefab's root name. Among children with equal names the first in file order wins.
    for (const PrefabNode& child : node.children)
        if (child.EffectiveName() == name) return &child;
    return nullptr;
}

// Components written beside "prefab" count together with those of the nested root, because both
// belong to the same node.
bool Declares(const PrefabNode& node, const std::function<bool(const TypeInfo&)>& matches) {
    if (const TypeInfo* transform = node.EffectiveTransformType(); transform && matches(*transform)) return true;
    for (const PrefabComponent& component : node.components)
        if (matches(*component.type)) return true;
    return node.nested && Declares(node.nested->root(), matches);
}

/// Reads values that refer to nothing (the transform block).
class PlainReader final : public FieldReader {
public:
    // Both strings are kept by reference, so the reader must not outlive the node it reports on.
    PlainReader(const std::string& file, const std::string& path) : FieldReader(false), file_(file), path_(path) {}

protected:
    bool LocateNode(std::string_view, GameObject*&) override { return false; }
    bool DeclaresComponent(std::string_view, const std::function<bool(const TypeInfo&)>&) override { return false; }
    std::string Where() const override { return fmt::format("{}: node \"{}\": transform", file_, path_); }

private:
    const std::string& file_;
    const std::string& path_;
};

/// Checks field values against the file's own node tree, binding nothing.
class CheckReader final : public FieldReader {
public:
    // The stack runs from a root to the node being checked and must not be empty: Where and Walk
    // both use its last entry.
    CheckReader(const std::string& file, const std::vector<PrefabNode>& roots, const std::vector<const PrefabNode*>& stack,
                std::string_view owner)
        : FieldReader(false), file_(file), roots_(roots), stack_(stack), owner_(owner) {}

protected:
    // No live node exists during a check, so `out` stays null and the return value alone says
    // whether the path leads anywhere.
    bool LocateNode(std::string_view path, GameObject*& out) override {
        out = nullptr;
        return Walk(path) != nullptr;
    }
    bool DeclaresComponent(std::string_view path, const std::function<bool(const TypeInfo&)>& matches) override {
        const PrefabNode* node = Walk(path);
        return node && Declares(*node, matches);
    }
    std::string Where() const override { return fmt::format("{}: node \"{}\": {}", file_, stack_.back()->path, owner_); }

private:
    // Works on a copy of the stack so that ".." can climb through the declared ancestors. With the
    // stack Root, Model the path "../Gun" first drops Model, then looks for Gun under Root.
    const PrefabNode* Walk(std::string_view path) const {
        std::vector<const PrefabNode*> at = stack_;
        // A leading slash starts again from a named root: "/Root/Child" splits into the root name
        // "Root" and the rest "Child", while "/Root" leaves nothing to walk and gives the root
        // itself.
        if (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
            const auto slash = path.find('/');
            const std::string_view rootName = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            auto root = std::find_if(roots_.begin(), roots_.end(),
                                     [&](const PrefabNode& n) { return n.EffectiveName() == rootName; });
            if (root == roots_.end()) return nullptr;
            at = {&*root};
        }
        while (!path.empty()) {
            const auto slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            // Empty parts and "." stay in place, so "a//b" equals "a/b", and an empty path means
            // the node itself.
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (at.size() <= 1) return nullptr;  // above the file's root
                at.pop_back();
                continue;
            }
            const PrefabNode* child = FindChild(*at.back(), part);
            if (!child) return nullptr;
            // A child found inside a nested prefab is pushed above the node that nests it, so a
            // following ".." returns to that node in this file and not to the nested file's root.
            at.push_back(child);
        }
        return at.back();
    }

    const std::string& file_;
    const std::vector<PrefabNode>& roots_;
    const std::vector<const PrefabNode*>& stack_;
    std::string_view owner_;
};

// ---------------------------------------------------------------- compiling

class Compiler {
public:
    // `file` is kept by reference and must outlive the compiler. Node has to finish for all roots
    // before Check is called.
    explicit Compiler(const std::string& file) : file_(file) {}

    // Returns a node whatever the JSON holds. Name and prefab are read first because together they
    // decide the path, which later messages and the children's paths are built from.
    PrefabNode Node(const Json& j, const std::string& parentPath, const std::string& defaultName) {
        PrefabNode node;
        if (!j.is_object()) {
            node.name = defaultName;
            node.path = Join(parentPath, defaultName);
            NodeError(node.path, "a node must be an object; an empty node stands in");
            return node;
        }
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) node.name = it->get<std::string>();
            else NodeError(Join(parentPath, defaultName), "\"name\" must be text");
        }
        if (auto it = j.find("prefab"); it != j.end()) {
            if (!it->is_string()) {
                NodeError(Join(parentPath, node.name.empty() ? defaultName : node.name), "\"prefab\" must be a resource path");
            } else {
                // Loaded before the path is built and "rect" is read, since the effective name and
                // the transform type may both come from the nested root.
                node.nested = Resources::Load<Prefab>(it->get<std::string>());
                if (!node.nested)
                    NodeError(Join(parentPath, node.name.empty() ? defaultName : node.name),
                              fmt::format("the prefab \"{}\" could not be loaded; an empty node stands in",
                                          it->get<std::string>()));
            }
        }
        // A nested node without a name keeps it empty, so that EffectiveName takes the nested
        // root's. If the prefab failed to load, `nested` is null and the default name applies.
        if (node.name.empty() && !node.nested) node.name = defaultName;
        node.path = Join(parentPath, node.EffectiveName());

        for (const auto& [key, value] : j.items())
            if (std::find(kNodeKeys.begin(), kNodeKeys.end(), key) == kNodeKeys.end())
                NodeError(node.path, fmt::format("unknown key \"{}\"", key));

        if (auto it = j.find("tag"); it != j.end()) ReadTag(*it, node);
        if (auto it = j.find("layer"); it != j.end()) ReadLayer(*it, node);
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean()) node.active = it->get<bool>();
            else NodeError(node.path, "\"active\" must be true or false");
        }
        // Must come before "rect", which picks RectTransform when no type is set and looks its
        // fields up in the type chosen by then. The other way round, the stored fields could
        // belong to a different type.
        if (auto it = j.find("transformType"); it != j.end()) ReadTransformType(*it, node);
        if (auto it = j.find("rect"); it != j.end()) ReadRect(*it, node);
        if (auto it = j.find("transform"); it != j.end()) ReadTransform(*it, node);
        if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, node);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                NodeError(node.path, "\"children\" must be a list of nodes");
            } else {
                for (const Json& child : *it) node.children.push_back(Node(child, node.path, "GameObject"));
            }
        }
        return node;
    }

    /// Second pass, once the whole tree is known: every field value, references included.
    void Check(std::vector<PrefabNode>& roots) {
        // The stack holds pointers to nodes that live in vectors, so no node may be added or moved
        // during this pass.
        std::vector<const PrefabNode*> stack;
        for (PrefabNode& root : roots) CheckNode(root, roots, stack);
    }

private:
    // Roots have an empty parent and get no leading slash: "Gun", then "Gun/Muzzle".
    static std::string Join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    void NodeError(const std::string& path, std::string_view message) const {
        Log::Error("{}: node \"{}\": {}", file_, path, message);
    }

    void FieldError(const std::string& path, std::string_view owner, std::string_view field, std::string_view message) const {
        Log::Error("{}: node \"{}\": {}.{}: {}", file_, path, owner, field, message);
    }

    void ReadTag(const Json& j, PrefabNode& node) const {
        if (!j.is_string()) return NodeError(node.path, "\"tag\" must be text");
        const std::string& tag = j.get_ref<const std::string&>();
        // Without a current world there is no tag table to ask, and the tag is stored unchecked.
        // An unknown tag is logged and leaves the node's tag as it was.
        if (World::HasCurrent() && !World::Current().IsKnownTag(tag))
            return NodeError(node.path, fmt::format("unknown tag \"{}\" (not in the project's tag table)", tag));
        node.tag = tag;
    }

    void ReadLayer(const Json& j, PrefabNode& node) const {
        if (!j.is_string()) return NodeError(node.path, "\"layer\" must be a layer name");
        const std::string& layer = j.get_ref<const std::string&>();
        // A negative index means the layer is unknown; as with tags, the test is skipped when no
        // world is current.
        if (World::HasCurrent() && World::Current().LayerIndex(layer) < 0)
            return NodeError(node.path, fmt::format("unknown layer \"{}\" (not in the project's layer table)", layer));
        node.layer = layer;
    }

    void ReadTransformType(const Json& j, PrefabNode& node) const {
        if (!j.is_string()) return NodeError(node.path, "\"transformType\" must be a type name");
        if (node.nested) return NodeError(node.path, "a nested prefab keeps its own transform type");
        const std::string& name = j.get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || type->kind() != TypeKind::Transform)
            return NodeError(node.path, fmt::format("\"{}\" is not a registered transform type", name));
        node.transformType = type;
    }

    void ReadRect(const Json& j, PrefabNode& node) const {
        if (!j.is_object()) return NodeError(node.path, "\"rect\" must be an object of fields");
        // "rect" alone is enough to make the node a RectTransform. An explicit "transformType" is
        // kept, and a nested prefab's fields are looked up in its root's type.
        if (!node.transformType && !node.nested) {
            const TypeInfo* rect = TypeRegistry::Find("RectTransform");
            if (!rect || rect->kind() != TypeKind::Transform)
                return NodeError(node.path, "\"rect\" needs the RectTransform type, which is not registered");
            node.transformType = rect;
        }
        const TypeInfo* type = node.EffectiveTransformType();
        for (const auto& [key, value] : j.items()) {
            // Only the field name is settled here. The value waits for Check, as it may refer to a
            // node that has not been compiled yet.
            if (const FieldInfo* field = type->FindField(key)) node.transformFields.push_back({field, value});
            else FieldError(node.path, type->name(), key, "unknown field");
        }
    }

    void ReadTransform(const Json& j, PrefabNode& node) const {
        if (!j.is_object()) return NodeError(node.path, "\"transform\" must be an object");
        PlainReader reader(file_, node.path);
        for (const auto& [key, value] : j.items()) {
            // The slots are optionals, so a key that is not written stays distinct from one
            // written as zeros.
            std::optional<Vector3>* slot = key == "position" ? &node.position
                                          : key == "rotation" ? &node.rotation
                                          : key == "scale"    ? &node.scale
                                                              : nullptr;
            if (!slot) {
                NodeError(node.path, fmt::format("unknown transform key \"{}\" (one of position, rotation, scale)", key));
                continue;
            }
            FieldReader::Scope scope(reader, key);
            Vector3 v{};
            // Reading into a temporary keeps a half-read list out of the node: [1, "a", 3] is
            // reported and the slot is left alone. Rotation is kept as the three numbers written,
            // not as a quaternion.
            if (FieldCodec<Vector3>::Read(value, v, reader)) *slot = v;
        }
    }

    // An entry with a missing, unknown or unsuitable type is logged and skipped, and the entries
    // after it are still read.
    void ReadComponents(const Json& j, PrefabNode& node) const {
        if (!j.is_array()) return NodeError(node.path, "\"components\" must be a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const Json& entry = j[i];
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            // The order of the tests matters: `type` may be dereferenced only once the entry is
            // known to be an object that has the key.
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                NodeError(node.path, fmt::format("components[{}] needs a \"type\"", i));
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            const TypeInfo* info = TypeRegistry::Find(typeName);
            if (!info) {
                NodeError(node.path, fmt::format("unknown component type \"{}\" (no component of that name is registered)", typeName));
                continue;
            }
            if (info->kind() != TypeKind::Component) {
                NodeError(node.path, fmt::format("\"{}\" is a transform type: name it in \"transformType\"", typeName));
                continue;
            }
            PrefabComponent component;
            component.type = info;
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                // Taken before the field lookup, so a registered field called "enabled" could not
                // be reached from a prefab; the same goes for "type".
                if (key == "enabled") {
                    if (value.is_boolean()) component.enabled = value.get<bool>();
                    else FieldError(node.path, typeName, key, "expected true or false");
                } else if (const FieldInfo* field = info->FindField(key)) {
                    component.fields.push_back({field, value});
                } else {
                    FieldError(node.path, typeName, key, "unknown field");
                }
            }
            node.components.push_back(std::move(component));
        }
    }

    void CheckFields(std::vector<PrefabField>& fields, std::string_view owner, const std::vector<PrefabNode>& roots,
                     const std::vector<const PrefabNode*>& stack) const {
        for (PrefabField& f : fields) {
            CheckReader reader(file_, roots, stack, owner);
            FieldReader::Scope scope(reader, f.field->name());
            // Remembers that the error has already been logged, so that binding the value for an
            // instance need not log it again.
            f.reported = !f.field->Check(f.value, reader);
        }
    }

    // The node is on the stack while its fields and children are checked, which makes relative
    // paths start from it. Nodes inside a nested prefab are not visited, as they were checked when
    // their own file was compiled; only the values written in this file are.
    void CheckNode(PrefabNode& node, const std::vector<PrefabNode>& roots, std::vector<const PrefabNode*>& stack) const {
        stack.push_back(&node);
        if (!node.transformFields.empty())
            CheckFields(node.transformFields, node.EffectiveTransformType()->name(), roots, stack);
        for (PrefabComponent& component : node.components) CheckFields(component.fields, component.type->name(), roots, stack);
        for (PrefabNode& child : node.children) CheckNode(child, roots, stack);
        stack.pop_back();
    }

    const std::string& file_;
};

// Null means nothing usable was read; a prefab with mistakes inside its nodes is still returned. A
// list at the top is refused here, though CompilePrefabNodes accepts one.
std::shared_ptr<Asset> LoadPrefab(const AssetFile& file) {
    std::string text;
    if (!file.ReadText(text)) return nullptr;
    Json json;
    if (!ParseJson(text, file.name, json)) return nullptr;
    if (!json.is_object()) {
        Log::Error("{}: a prefab file holds one node object", file.name);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>();
    prefab->file = file.name;
    // The last part of the path serves as the name of a root that has neither a name nor a prefab.
    prefab->roots = CompilePrefabNodes(json, file.name, std::filesystem::path(file.path).filename().string());
    return prefab;
}

}  // namespace

// Node also loads nested prefabs through Resources, so LoadPrefab can be entered again while an
// outer file is still compiling.
void RegisterPrefabAssets() { Resources::RegisterType<Prefab>("prefab", {".json"}, &LoadPrefab); }

// A list gives one root per element, and an empty list gives none; anything else is compiled as a
// single root. Nameless roots in a list share the default name, and an absolute path then finds
// the first of them.
std::vector<PrefabNode> CompilePrefabNodes(const Json& nodes, const std::string& file, const std::string& defaultRootName) {
    Compiler compiler(file);
    std::vector<PrefabNode> roots;
    if (nodes.is_array()) {
        for (const Json& node : nodes) roots.push_back(compiler.Node(node, "", defaultRootName));
    } else {
        roots.push_back(compiler.Node(nodes, "", defaultRootName));
    }
    // Runs after the loop because a field in the first root may name a node in the last, and
    // because growing `roots` can move the nodes that the check points to.
    compiler.Check(roots);
    return roots;
}

}  // namespace engine

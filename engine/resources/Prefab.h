// A prefab: a tree of nodes read from JSON, checked once when the file loads and instantiated as
// often as needed. A node is
//
//     { "name": "Soldier", "tag": "Role", "layer": "Role", "active": true,
//       "transform": { "position": [0, 0.5, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1] },
//       "components": [ { "type": "RoleUnit", "enabled": true, "mSpeed": 5,
//                         "FirePoint": "Model/Gun/FirePoint", "bullet": "Prefabs/Gun/Bullet" } ],
//       "children": [ ... ] }
//
// UI nodes ask for another registered transform type and set its fields in "rect":
// { "transformType": "RectTransform", "rect": { "sizeDelta": [200, 80] } } ("rect" alone implies
// RectTransform). A node may instead be another prefab, "prefab": "Prefabs/Gun/Rifle", with
// optional overrides of name, tag, layer, active, transform and rect, and extra components and
// children of its own. Node references are relative to the node holding the field ("." itself,
// ".." its parent) or start at a root of the same file ("/Soldier/Model"). Everything that is
// wrong is logged with the file, the node path and the field, and left at its default.
#pragma once

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Prefab;

struct PrefabField {
    const FieldInfo* field = nullptr;
    Json value;
    bool reported = false;  // found bad when the file was checked; not reported again per instance
};

struct PrefabComponent {
    const TypeInfo* type = nullptr;
    std::optional<bool> enabled;
    std::vector<PrefabField> fields;
};

struct PrefabNode {
    std::string name;  // empty on a nested prefab that keeps its own root's name
    std::string path;  // "Root/Child", for messages
    std::string tag, layer;  // empty: unchanged
    std::optional<bool> active;
    std::optional<Vector3> position, rotation, scale;  // rotation as Euler degrees
    const TypeInfo* transformType = nullptr;            // null: plain Transform (or the nested prefab's)
    std::vector<PrefabField> transformFields;
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
    std::shared_ptr<Prefab> nested;

    /// The node's name once instantiated.
    [[nodiscard]] const std::string& EffectiveName() const;
    /// The type of transform it gets.
    [[nodiscard]] const TypeInfo* EffectiveTransformType() const;
};

class Prefab final : public Asset {
public:
    std::string file;               // "Prefabs/Gun/Rifle.json", for messages
    std::vector<PrefabNode> roots;  // exactly one for a prefab; a scene has any number

    [[nodiscard]] const PrefabNode& root() const { return roots.front(); }
};

/// Reads nodes from parsed JSON: `nodes` is one node object (a prefab) or a list of them (the
/// roots of a scene). A root without a name takes `defaultRootName`. Every problem is logged.
[[nodiscard]] std::vector<PrefabNode> CompilePrefabNodes(const Json& nodes, const std::string& file,
                                                         const std::string& defaultRootName);

/// Makes prefabs loadable (engine::RegisterTypes).
void RegisterPrefabAssets();

}  // namespace engine

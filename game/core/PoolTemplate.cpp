/*
 * Lets a pool treat a prefab resource and a live scene object alike. Each method tries the prefab
 * first, then the live object through its Ref, and ends in a neutral result when neither is there.
 */
#include "game/core/PoolTemplate.h"

#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"

std::string PoolTemplate::Name() const {
    if (prefab) return prefab->root().EffectiveName();
    if (engine::GameObject* live = object.Get()) return live->name();
    return "<destroyed template>";
}

engine::GameObject* PoolTemplate::Instantiate(engine::Transform* parent) const {
    if (prefab) return engine::Instantiate(prefab, parent);
    if (engine::GameObject* live = object.Get()) return engine::Instantiate(live, parent);
    return nullptr;
}

engine::GameObject* PoolTemplate::Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                              engine::Transform* parent) const {
    if (prefab) return engine::Instantiate(prefab, position, rotation, parent);
    if (engine::GameObject* live = object.Get()) return engine::Instantiate(live, position, rotation, parent);
    return nullptr;
}

namespace {

int CountNodes(const engine::PrefabNode& node) {
    // A nested prefab's root takes the place of this node, so its tree is counted instead of 1: a
    // nested prefab of 3 objects plus one plain child gives 4.
    int count = node.nested ? CountNodes(node.nested->root()) : 1;
    for (const engine::PrefabNode& child : node.children) count += CountNodes(child);
    return count;
}

int CountNodes(const engine::Transform& transform) {
    int count = 1;
    for (int i = 0; i < transform.childCount(); ++i) count += CountNodes(*transform.GetChild(i));
    return count;
}

}  // namespace

int PoolTemplate::NodeCount() const {
    // A prefab without roots skips root() and ends at 0, which ObjectPool raises to 1.
    if (prefab && !prefab->roots.empty()) return CountNodes(prefab->root());
    if (engine::GameObject* live = object.Get()) return CountNodes(*live->transform());
    return 0;
}

PoolTemplate::Key PoolTemplate::Identity() const {
    if (prefab) return {.resource = prefab.get()};
    // The 1 added keeps a live object at index 0 apart from the empty key's index.
    if (engine::GameObject* live = object.Get())
        return {.index = live->HandleIndex() + 1, .generation = live->HandleGeneration()};
    return {};
}

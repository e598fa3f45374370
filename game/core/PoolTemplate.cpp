/*
 * Resolves a pool template to a name, a new instance or an identity. Each method asks the prefab
 * first and the live object second, and has a fixed result for when both are absent.
 */
#include "game/core/PoolTemplate.h"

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

PoolTemplate::Key PoolTemplate::Identity() const {
    if (prefab) return {.resource = prefab.get()};
    // The index is shifted by one so that a live object at handle index 0 gives index 1 and stays
    // distinct from the empty key, which a destroyed template shares with one never given.
    if (engine::GameObject* live = object.Get())
        return {.index = live->HandleIndex() + 1, .generation = live->HandleGeneration()};
    return {};
}

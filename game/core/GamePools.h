// The gameplay pool: one ObjectPool per template, created on the first spawn of that template.
// Idle instances are parked, inactive, under the pools' own object (a child of "Main").
#pragma once

#include "game/core/ObjectPool.h"
#include "game/core/SceneSingleton.h"

#include <map>
#include <memory>

class GamePools : public SceneSingleton<GamePools> {
public:
    /// An inactive instance of `templete` (a prefab resource or a live object) under `parent`.
    [[nodiscard]] engine::GameObject* Spawn(const PoolTemplate& templete, engine::Transform* parent);
    /// Parks a pooled instance for reuse; anything not made by these pools is logged as an
    /// error ("<name>  no pool") and left alone.
    void Despawn(engine::GameObject* obj);
    /// Creates the template's pool ahead of time with room for `initialQty` idle instances.
    void InitObjectPool(const PoolTemplate& templete, int initialQty);
    /// Makes instances ahead of time until `idleQty` of the template are idle, so that play
    /// takes them without creating any.
    void Prewarm(const PoolTemplate& templete, int idleQty);
    /// The same within a budget of template objects (ObjectPool::Prewarm); true once done.
    bool Prewarm(const PoolTemplate& templete, int idleQty, int& budget);
    /// Destroys every idle instance of every pool (the level scene is going away).
    void ClearAll();

    /// The template's pool, or null before its first spawn.
    [[nodiscard]] ObjectPool* FindPool(const PoolTemplate& templete) const;

private:
    ObjectPool& PoolFor(const PoolTemplate& templete, int initialQty);
    [[nodiscard]] bool Owns(const ObjectPool* pool) const;

    std::map<PoolTemplate::Key, std::unique_ptr<ObjectPool>> _objectPools;
};

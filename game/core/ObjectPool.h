// The idle instances of one gameplay template (a soldier, a gun, a bullet, an effect), reused
// instead of being created and destroyed during play. GamePools owns one per template.
#pragma once

#include "game/core/PoolTemplate.h"

#include <vector>

class ObjectPool {
public:
    ObjectPool(PoolTemplate perfab, int initialQty);

    /// An idle instance, or a new one made at the origin, under `parent` (world position kept)
    /// and inactive: the caller places and activates it. Idle instances destroyed elsewhere
    /// are skipped.
    [[nodiscard]] engine::GameObject* Spawn(engine::Transform* parent);
    /// Parks `obj` under `parent`, inactive, for the next Spawn.
    void Despawn(engine::GameObject* obj, engine::Transform* parent);
    /// Makes idle instances, parked under `parent`, until at least `count` are idle.
    void Prewarm(int count, engine::Transform* parent);
    /// The same within a budget: each instance made takes Size() from `budget`, and none is
    /// begun once it is spent (so one frame's share of a level's preparation stays bounded).
    /// True once `count` are idle, or when the template makes nothing.
    bool Prewarm(int count, engine::Transform* parent, int& budget);
    /// Destroys every idle instance; instances in use are left alone.
    void Clear();

    [[nodiscard]] const PoolTemplate& Template() const { return _perfab; }
    [[nodiscard]] int IdleCount() const { return static_cast<int>(_instances.size()); }
    /// Instances this pool made, idle or in use: all of them may come back at once.
    [[nodiscard]] std::size_t MadeCount() const { return _made; }
    /// The objects of one instance (PoolTemplate::NodeCount), at least 1.
    [[nodiscard]] int Size() const { return _size; }

private:
    [[nodiscard]] engine::GameObject* Make();

    std::vector<engine::Ref<engine::GameObject>> _instances;  // a stack: last returned on top
    std::size_t _made = 0;  // instances this pool made, so the room all of them need when idle
    PoolTemplate _perfab;
    int _size = 1;
};

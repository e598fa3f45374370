// A pool bound to one template for the views (flying coins, score labels, shop models). Idle
// instances wait in a hidden container, "/GameObjPool/Container", that survives scene loads.
#pragma once

#include "game/core/PoolTemplate.h"

#include <memory>
#include <vector>

namespace Extend::Pool {

class GameObjPool {
public:
    /// A pool of the live object `templete`, which it takes over: the template moves into the
    /// container and may be destroyed by CleanPool(true). Filled with `maxCount` instances.
    [[nodiscard]] static std::unique_ptr<GameObjPool> CreateFromTemplete(engine::GameObject* templete, int maxCount,
                                                                         bool allowIncreaseMaxCount);
    /// A pool of a loaded prefab, filled with `maxCount` instances. Such a pool always grows
    /// when full.
    [[nodiscard]] static std::unique_ptr<GameObjPool> CreateFromResourceObj(std::shared_ptr<engine::Prefab> resourceObj,
                                                                            int maxCount, bool allowIncreaseMaxCount);

    /// An idle instance (or a new one when there is none and `createIfEmpty`), taken out of the
    /// container as a root object. Null, with an error, once the template is gone.
    [[nodiscard]] engine::GameObject* Spawn(bool createIfEmpty);
    /// Parks `obj` in the container. A full pool grows by one (logged) or, when it may not
    /// grow, destroys `obj` and returns false.
    bool Recycle(engine::GameObject* obj);
    /// Destroys the idle instances; with `destroyTemplete` also the owned template, after
    /// which the pool can make nothing more.
    void CleanPool(bool destroyTemplete);
    /// A new active instance inside the (inactive, so hiding) container.
    [[nodiscard]] engine::GameObject* InstantiatePoolObj();

    [[nodiscard]] int IdleCount() const { return static_cast<int>(_pool.size()); }
    [[nodiscard]] int MaxCount() const { return _maxCount; }
    [[nodiscard]] int SpawnedCount() const { return _spawnedCount; }

    /// The shared container, found or created on demand.
    [[nodiscard]] static engine::Transform* PoolContainer();

private:
    GameObjPool() = default;
    void Fill();

    std::vector<engine::Ref<engine::GameObject>> _pool;  // a stack
    int _maxCount = 0;
    int _spawnedCount = 0;
    bool _allowIncreaseMaxCount = true;
    PoolTemplate _templete;
    bool _isCreateFromTemplete = false;
};

}  // namespace Extend::Pool

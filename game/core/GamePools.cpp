#include "game/core/GamePools.h"

#include "engine/core/Log.h"
#include "engine/resources/TypeRegistry.h"
#include "game/core/PoolMember.h"

#include <limits>

engine::GameObject* GamePools::Spawn(const PoolTemplate& templete, engine::Transform* parent) {
    if (!templete.Exists()) {
        engine::Log::Error("GamePools: cannot spawn from a missing template");
        return nullptr;
    }
    return PoolFor(templete, 1).Spawn(parent);
}

void GamePools::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    // A marker copied from another pool's object, or left from pools that are gone, is no pool.
    if (!member || !Owns(member->myPool)) {
        engine::Log::Error("{}  no pool", obj->name());
        return;
    }
    member->myPool->Despawn(obj, transform());
}

void GamePools::InitObjectPool(const PoolTemplate& templete, int initialQty) {
    if (!templete.Exists()) return;
    PoolFor(templete, initialQty);
}

void GamePools::Prewarm(const PoolTemplate& templete, int idleQty) {
    int unbounded = std::numeric_limits<int>::max();
    Prewarm(templete, idleQty, unbounded);
}

bool GamePools::Prewarm(const PoolTemplate& templete, int idleQty, int& budget) {
    if (!templete.Exists()) return true;
    const bool done = PoolFor(templete, idleQty).Prewarm(idleQty, transform(), budget);
    // Room under the pools' object for every instance of every pool at once, those in use
    // included: they all may come back before the next one is handed out.
    std::size_t made = 0;
    for (const auto& [key, pool] : _objectPools) made += pool->MadeCount();
    transform()->ReserveChildren(made);
    return done;
}

void GamePools::ClearAll() {
    // The emptied pools stay in the map, so markers on instances still in use keep pointing at a
    // live pool.
    for (auto& [key, pool] : _objectPools) pool->Clear();
}

ObjectPool* GamePools::FindPool(const PoolTemplate& templete) const {
    const auto found = _objectPools.find(templete.Identity());
    return found == _objectPools.end() ? nullptr : found->second.get();
}

ObjectPool& GamePools::PoolFor(const PoolTemplate& templete, int initialQty) {
    auto& slot = _objectPools[templete.Identity()];
    // The quantity matters just on the call that creates the pool; later calls with another number
    // get the existing pool unchanged.
    if (!slot) slot = std::make_unique<ObjectPool>(templete, initialQty);
    return *slot;
}

// Compares addresses without following the pointer, so a marker left by a destroyed pool can be
// tested too.
bool GamePools::Owns(const ObjectPool* pool) const {
    if (!pool) return false;
    for (const auto& [key, own] : _objectPools)
        if (own.get() == pool) return true;
    return false;
}

/*
 * Keeps idle instances of one template on a stack and makes new ones only when no live idle one is
 * left. Make tags each new instance with this pool and leaves it inactive. Both Prewarm forms pass
 * what Make returns through Despawn, so prepared and returned instances end up in the same stack.
 */
#include "game/core/ObjectPool.h"

#include "game/core/PoolMember.h"

#include <algorithm>

// _size must read _perfab, as the parameter has been moved from; this relies on _perfab being
// declared before _size.
ObjectPool::ObjectPool(PoolTemplate perfab, int initialQty)
    : _perfab(std::move(perfab)), _size(std::max(_perfab.NodeCount(), 1)) {
    if (initialQty > 0) _instances.reserve(static_cast<std::size_t>(initialQty));
}

engine::GameObject* ObjectPool::Spawn(engine::Transform* parent) {
    engine::GameObject* obj = nullptr;
    while (!obj && !_instances.empty()) {
        engine::GameObject* candidate = _instances.back().Get();
        _instances.pop_back();
        if (candidate && !candidate->IsDestroying()) obj = candidate;
    }
    if (!obj) obj = Make();
    if (!obj) return nullptr;
    obj->transform()->SetParent(parent, true);
    return obj;
}

engine::GameObject* ObjectPool::Make() {
    engine::GameObject* obj = _perfab.Instantiate(engine::Vector3{0, 0, 0}, engine::math::Identity(), nullptr);
    if (!obj) return nullptr;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member) member = obj->AddComponent<PoolMember>();
    // Set even when the marker already exists, since a copy of a live pooled object brings its
    // source's marker along.
    member->myPool = this;
    obj->SetActive(false);
    // Room for every instance made to come back at once, so that returning one never allocates.
    _instances.reserve(++_made);
    return obj;
}

void ObjectPool::Prewarm(int count, engine::Transform* parent) {
    while (IdleCount() < count) {
        engine::GameObject* obj = Make();
        if (!obj) return;
        Despawn(obj, parent);
    }
}

bool ObjectPool::Prewarm(int count, engine::Transform* parent, int& budget) {
    while (IdleCount() < count) {
        if (budget <= 0) return false;
        // The last instance may overdraw the budget: with 5 left and a size of 3 it goes 5, 2, -1,
        // so two are made.
        budget -= _size;
        engine::GameObject* obj = Make();
        if (!obj) return true;
        Despawn(obj, parent);
    }
    return true;
}

void ObjectPool::Despawn(engine::GameObject* obj, engine::Transform* parent) {
    obj->transform()->SetParent(parent, true);
    obj->SetActive(false);
    _instances.emplace_back(obj);
}

void ObjectPool::Clear() {
    while (!_instances.empty()) {
        if (engine::GameObject* obj = _instances.back().Get()) engine::Destroy(obj);
        _instances.pop_back();
    }
}

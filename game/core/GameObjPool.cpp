/*
 * Fills a pool with copies of one template up front, hands them out from the top of a stack and
 * takes them back under a container shared by the pools. Both factories set the template and the
 * limit before Fill, which needs them. The pool activates an instance once, when it is made, so
 * moving it into or out of the inactive container is what hides or shows it. The limit counts idle
 * instances, not those in use.
 */
#include "game/core/GameObjPool.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Extend::Pool {

engine::Transform* GameObjPool::PoolContainer() {
    static engine::Ref<engine::Transform> container;
    // The cached reference is tried first; when it yields nothing, the search by path runs again
    // and whichever of the two levels is missing gets created.
    if (engine::Transform* found = container.Get()) return found;
    engine::GameObject* root = engine::GameObject::Find("/GameObjPool");
    engine::Transform* inner = root ? root->transform()->Find("Container") : nullptr;
    if (!root) root = engine::GameObject::Create("GameObjPool");
    if (!inner) {
        inner = engine::GameObject::Create("Container", root->transform())->transform();
        // An inactive parent keeps everything beneath it out of play, even instances whose own
        // active flag is set.
        inner->gameObject()->SetActive(false);
    }
    engine::DontDestroyOnLoad(root);
    container = inner;
    return inner;
}

std::unique_ptr<GameObjPool> GameObjPool::CreateFromTemplete(engine::GameObject* templete, int maxCount,
                                                             bool allowIncreaseMaxCount) {
    std::unique_ptr<GameObjPool> pool(new GameObjPool());
    pool->_templete = PoolTemplate(templete);
    pool->_maxCount = maxCount;
    pool->_allowIncreaseMaxCount = allowIncreaseMaxCount;
    pool->_isCreateFromTemplete = true;
    // Moved before Fill, so the live template is hidden together with its copies.
    if (templete) templete->transform()->SetParent(PoolContainer(), false);
    pool->Fill();
    return pool;
}

std::unique_ptr<GameObjPool> GameObjPool::CreateFromResourceObj(std::shared_ptr<engine::Prefab> resourceObj, int maxCount,
                                                                bool /*allowIncreaseMaxCount*/) {
    std::unique_ptr<GameObjPool> pool(new GameObjPool());
    pool->_templete = PoolTemplate(std::move(resourceObj));
    pool->_maxCount = maxCount;
    pool->_isCreateFromTemplete = false;
    pool->Fill();
    return pool;
}

void GameObjPool::Fill() {
    while (static_cast<int>(_pool.size()) < _maxCount) {
        engine::GameObject* obj = InstantiatePoolObj();
        // A failed instantiation adds nothing to the stack, so without this exit the loop would
        // never end.
        if (!obj) return;
        _pool.emplace_back(obj);
    }
}

engine::GameObject* GameObjPool::Spawn(bool createIfEmpty) {
    if (!_templete.Exists()) {
        engine::Log::Error("池模板已经被销毁，无法创建对象，请重新创建新的池对象");
        return nullptr;
    }
    engine::GameObject* obj = nullptr;
    if (!_pool.empty()) {
        obj = _pool.back().Get();
        _pool.pop_back();
        // An entry that is gone or being destroyed is dropped, and a new instance takes its place
        // when createIfEmpty allows it.
        if (obj && obj->IsDestroying()) obj = nullptr;
    }
    if (!obj && createIfEmpty) obj = InstantiatePoolObj();
    if (!obj) return nullptr;
    ++_spawnedCount;
    obj->transform()->SetParent(nullptr, false);
    return obj;
}

bool GameObjPool::Recycle(engine::GameObject* obj) {
    if (!obj) return false;
    --_spawnedCount;
    // A limit of 0 or less means no limit. With a limit of 5 and 5 idle, the next return either
    // raises the limit to 6 and parks the object, or destroys it.
    if (_maxCount > 0 && static_cast<int>(_pool.size()) >= _maxCount) {
        if (!_allowIncreaseMaxCount) {
            engine::Destroy(obj);
            return false;
        }
        ++_maxCount;
        engine::Log::Info("increase {} pool count to :{}", _templete.Name(), _maxCount);
    }
    obj->transform()->SetParent(PoolContainer(), false);
    _pool.emplace_back(obj);
    return true;
}

void GameObjPool::CleanPool(bool destroyTemplete) {
    for (const auto& idle : _pool)
        if (engine::GameObject* obj = idle.Get()) engine::Destroy(obj);
    _pool.clear();
    if (!destroyTemplete) return;
    // A live template belongs to the pool and is destroyed here. A prefab is merely let go by the
    // reset below, which comes before the unload so that this pool no longer holds it by then.
    if (_isCreateFromTemplete)
        if (engine::GameObject* owned = _templete.object.Get()) engine::Destroy(owned);
    _templete = PoolTemplate();
    engine::Resources::UnloadUnusedAssets();
}

engine::GameObject* GameObjPool::InstantiatePoolObj() {
    engine::GameObject* obj = _templete.Instantiate(PoolContainer());
    if (obj) obj->SetActive(true);
    return obj;
}

}  // namespace Extend::Pool

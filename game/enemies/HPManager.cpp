/*
 * Shows damage numbers by moving popups between two lists: those on screen and those ready for
 * reuse. ShowHP takes a ready popup or makes one, places it and activates it, which starts its
 * animation. The popup later calls RecoveryItem, which moves it back to the ready list.
 * PrepareItems fills that list ahead of time through the same MakeItem.
 */
#include "game/enemies/HPManager.h"

#include "game/enemies/HPItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/TypeRegistry.h"

#include <algorithm>

void HPManager::Reflect(engine::TypeBuilder<HPManager>& type) {
    type.Field("ObjHP", &HPManager::ObjHP).Field("RTParent", &HPManager::RTParent).Field("ShowItems", &HPManager::ShowItems);
}

void HPManager::Awake() {
    SceneSingleton<HPManager>::Awake();
    // The list and queue never grow past the on-screen limit, so showing a number allocates nothing.
    _hintItems.reserve(MAX_SHOWN + 1);
    _recoveryItems.reserve(MAX_SHOWN + 1);
}

HPItem* HPManager::MakeItem() {
    engine::Transform* parent = RTParent.Get();
    engine::GameObject* object = CreateItem(ObjHP, parent);
    if (!object) {
        engine::Log::Error("HPManager: cannot make a damage popup (ObjHP {}, RTParent {})", ObjHP ? "set" : "unset",
                           parent ? "set" : "unset");
        return nullptr;
    }
    HPItem* item = object->GetComponent<HPItem>();
    // A template without HPItem is useless here, so the fresh instance is destroyed and the null
    // item is returned; callers must check for it.
    if (!item) {
        engine::Log::Error("HPManager: the damage popup template \"{}\" has no HPItem", ObjHP->file);
        engine::Destroy(object);
    }
    return item;
}

void HPManager::PrepareItems(int count) {
    count = std::min(count, MAX_SHOWN);
    // Counts only ready popups, not those on screen: with 3 ready and a count of 10, it makes 7.
    // The first failure ends the loop, since retrying the same template could log the same error
    // without end.
    while (static_cast<int>(_recoveryItems.size()) < count) {
        HPItem* item = MakeItem();
        if (!item) return;
        item->gameObject()->SetActive(false);
        _recoveryItems.emplace_back(item);
    }
}

engine::GameObject* HPManager::CreateItem(const std::shared_ptr<engine::Prefab>& templete, engine::Transform* parent) {
    if (!templete || !parent) return nullptr;
    engine::GameObject* object = engine::Instantiate(templete, parent);
    if (!object) return nullptr;
    object->transform()->SetLocalPosition({0, 0, 0});
    object->transform()->SetLocalScale({1, 1, 1});
    object->transform()->SetLocalRotation(engine::math::Identity());
    return object;
}

void HPManager::ShowHP(int hp, engine::Camera* camera, engine::Transform* from) {
    // A popup counts against the limit until RecoveryItem runs, one frame after it has hidden
    // itself.
    if (static_cast<int>(_hintItems.size()) >= MAX_SHOWN || !from) return;
    HPItem* item = nullptr;
    // Takes the oldest returned popup first and discards references that have become null, so a
    // new one is made only when the queue runs dry.
    while (!item && !_recoveryItems.empty()) {
        item = _recoveryItems.front().Get();
        _recoveryItems.erase(_recoveryItems.begin());
    }
    if (!item) item = MakeItem();
    if (!item) return;
    // Popups are world labels facing the camera: they stand where the hit label is, a little
    // towards the camera so the zombie does not hide them.
    engine::Vector3 at = from->position();
    if (camera) {
        const engine::Vector3 toCamera = camera->transform()->position() - at;
        // Normalising a near-zero vector has no usable result, so a camera at the label leaves the
        // position alone. Otherwise the popup moves half a unit: from z 10 towards a camera
        // straight ahead at z 0, it lands at z 9.5.
        if (glm::length(toCamera) > 1e-3f) at += glm::normalize(toCamera) * 0.5f;
    }
    engine::Transform* popup = item->transform();
    popup->SetLocalScale({1, 1, 1});
    popup->SetPosition(at);
    item->SetValue(hp);
    popup->SetAsLastSibling();
    _hintItems.insert(_hintItems.begin(), item);
    // Comes last because activating a recycled popup runs HPItem::OnEnable, which reads the
    // position set above as the start of the rise.
    item->gameObject()->SetActive(true);
}

// Call once per showing: the item is queued even if it is not in the shown list, so a repeated
// call would queue it twice.
void HPManager::RecoveryItem(HPItem* item) {
    const auto shown = std::find_if(_hintItems.begin(), _hintItems.end(),
                                    [item](const engine::Ref<HPItem>& entry) { return entry.Get() == item; });
    if (shown != _hintItems.end()) _hintItems.erase(shown);
    _recoveryItems.emplace_back(item);
}

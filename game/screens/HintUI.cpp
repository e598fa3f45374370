/*
 * Toasts move between a list on screen and a queue of entries ready for reuse. Initialising
 * installs the callback through which texts arrive; each text ends the entry on screen when the
 * list is full, takes a queued entry or clones a new one, and restacks the list. Entries come back
 * through the callback given to them, so it must not outlive this view.
 */
#include "game/screens/HintUI.h"

#include "engine/resources/Instantiate.h"
#include "game/screens/HintData.h"
#include "game/ui/HintManager.h"
#include "game/ui/UIManager_GetUIClass.h"

#include <algorithm>

void HintUI::OnInitialize(engine::Transform* uiRoot) {
    HintUIBase::OnInitialize(uiRoot);
    HintManager::Instance().OnShowHint = [this](std::string_view info) { ShowHint(info); };
}

// The content node is searched instead of the two lists because an entry that ShowHint has popped
// is in neither until its closing move ends.
void HintUI::OnDestory() {
    HintManager::Instance().OnShowHint = nullptr;
    // Entries still fading out would call back into this controller after it is gone.
    if (engine::GameObject* content = Gobj_Content.Get())
        for (HintItem* item : content->GetComponentsInChildren<HintItem>(true)) item->Stop();
    _hintItems.clear();
    _recoveryItems.clear();
}

void HintUI::ShowHint(std::string_view info) {
    const HintData data(info);
    if (static_cast<int>(_hintItems.size()) >= MAX_HINT_COUNT) {
        engine::Ref<HintItem> oldest = _hintItems.back();
        _hintItems.pop_back();
        if (HintItem* item = oldest.Get()) item->EndAnimation([this](HintItem* ended) { RecoveryItem(ended); });
    }
    // The entry just ended is not queued yet unless its callback has already run, so quick toasts
    // may need a second copy.
    HintItem* item = TakeItem();
    if (!item) return;
    item->SetInfo(data.info, data.iconName, data.info2, [this](HintItem* ended) { RecoveryItem(ended); });
    item->gameObject()->SetActive(true);
    _hintItems.insert(_hintItems.begin(), item);
    SortPosition();
}

HintItem* HintUI::TakeItem() {
    while (!_recoveryItems.empty()) {
        HintItem* item = _recoveryItems.front().Get();
        _recoveryItems.pop_front();
        if (!item) continue;
        item->transform()->SetLocalScale(engine::Vector3(1));
        item->transform()->SetAsLastSibling();
        return item;
    }
    engine::GameObject* original = Gobj_HintItem.Get();
    engine::GameObject* content = Gobj_Content.Get();
    if (!original || !content) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original, content->transform());
    copy->transform()->SetLocalPosition(engine::Vector3(0));
    copy->transform()->SetLocalScale(engine::Vector3(1));
    copy->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    return copy->GetComponent<HintItem>();
}

// An entry that ran its full time is still listed and is erased here; one ended early by ShowHint
// was already popped, so the search misses and it is only queued.
void HintUI::RecoveryItem(HintItem* item) {
    auto it = std::find(_hintItems.begin(), _hintItems.end(), engine::Ref<HintItem>(item));
    if (it != _hintItems.end()) _hintItems.erase(it);
    _recoveryItems.emplace_back(item);
}

void HintUI::SortPosition() {
    int k = static_cast<int>(_hintItems.size()) - 1;
    for (std::size_t i = _hintItems.size(); i-- > 0;) {
        HintItem* item = _hintItems[i].Get();
        if (!item) continue;
        // Walks from oldest to newest, and an ended entry does not lower k. A single entry that
        // has not ended starts with k = 0, drops to -1 and sits at y = -70.
        k += (item->isEnd ? 1 : 0) - 1;
        item->transform()->SetLocalPosition({0, 70.0f * static_cast<float>(k), 0});
    }
}
